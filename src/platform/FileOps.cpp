#include "platform/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Path.h"

namespace velkaro {

namespace {

int RenameAt2NoReplace(const char* source, const char* target) {
#if defined(RENAME_NOREPLACE)
  return ::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE);
#elif defined(SYS_renameat2)
  constexpr unsigned kRenameNoReplace = 1;
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, source, AT_FDCWD, target, kRenameNoReplace));
#else
  errno = ENOSYS;
  return -1;
#endif
}

std::string::size_type NameStart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FolderOf(const std::string& path, std::string::size_type nameStart) {
  return nameStart == 0 ? std::string(".") : path.substr(0, nameStart);
}

// Whether two spellings name one directory entry ("dir//a" and "dir/a"): the
// same final name in the same folder. A second hard link of the file does not
// count; it is another entry.
bool SameDirectoryEntry(const std::string& source, const std::string& target) {
  const auto sourceName = NameStart(source);
  const auto targetName = NameStart(target);
  if (source.compare(sourceName, std::string::npos, target, targetName, std::string::npos) != 0) return false;
  if (sourceName == source.size()) return false;
  struct stat a, b;
  if (::stat(FolderOf(source, sourceName).c_str(), &a) != 0) return false;
  if (::stat(FolderOf(target, targetName).c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int RenameNoReplace(const std::string& source, const std::string& target) {
  if (HoldsNul(source) || HoldsNul(target)) return EINVAL;
  if (RenameAt2NoReplace(source.c_str(), target.c_str()) == 0) return 0;
  const int error = errno;
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
    return RenameByLink(source, target);
  }
  if (error == EEXIST && SameDirectoryEntry(source, target)) {
    struct stat st;
    if (::lstat(source.c_str(), &st) == 0) return 0;
  }
  return error;
}

// link() refuses an existing name, so the pair never replaces anything.
int RenameByLink(const std::string& source, const std::string& target) {
  if (HoldsNul(source) || HoldsNul(target)) return EINVAL;
  if (::link(source.c_str(), target.c_str()) != 0) return errno;
  if (::unlink(source.c_str()) != 0) {
    const int error = errno;
    ::unlink(target.c_str());
    return error;
  }
  return 0;
}

int MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return EINVAL;
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

}  // namespace velkaro
