#include "platform/FileOps.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/FileOpsCalls.h"
#include "platform/Path.h"
#include "platform/TemporaryName.h"

namespace velkaro {

namespace {

int SystemRenameNoReplace(const char* source, const char* target) {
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

constexpr TFileOpsCalls kSystemCalls{SystemRenameNoReplace, ::link, ::unlink, ::rename};
TFileOpsCalls calls = kSystemCalls;

// The answers of a file system that does not know the flag (FUSE mounts).
bool FlagUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

// The answers of a file system without hard links (FAT: EPERM).
bool LinksUnsupported(int error) {
  return error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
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

// Whether the folder lists the path's last part byte for byte. A
// case-insensitive folder finds "FOTO.JPG" for "foto.jpg" but lists only one.
bool ListedAsSpelled(const std::string& path) {
  const auto nameStart = NameStart(path);
  DIR* dir = ::opendir(FolderOf(path, nameStart).c_str());
  if (!dir) return true;  // cannot tell: the cautious answer
  bool listed = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (path.compare(nameStart, std::string::npos, entry->d_name) == 0) {
      listed = true;
      break;
    }
  }
  ::closedir(dir);
  return listed;
}

// The target, found as the very file of the source: only another spelling of
// the source's entry, unless it is an entry of its own (a hard link). With one
// link there is no other entry.
bool IsOtherSpelling(const struct stat& found, const std::string& target) {
  return found.st_nlink == 1 || !ListedAsSpelled(target);
}

// Blocks every signal that can be blocked while it lives, so that only SIGKILL
// or a crash can stop the process between two calls that belong together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Without the flag: a hard link refuses an existing name, so link + unlink
// never replaces. Without hard links: check, then rename (the race the header
// names).
int MoveWithoutFlag(const std::string& source, const std::string& target) {
  {
    SignalsHeld held;
    if (calls.Link(source.c_str(), target.c_str()) == 0) {
      if (calls.Unlink(source.c_str()) == 0) return 0;
      const int error = errno;
      calls.Unlink(target.c_str());
      return error;
    }
  }
  const int error = errno;
  if (!LinksUnsupported(error)) return error;
  // Asking for the flag and the link first also matters on FUSE: those calls
  // look the target up afresh, where a plain lstat could still find the name
  // the file had a moment ago under another case.
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return calls.Rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// One move that never replaces, whatever the file system offers.
int Move(const std::string& source, const std::string& target) {
  if (calls.RenameNoReplace(source.c_str(), target.c_str()) == 0) return 0;
  const int error = errno;
  return FlagUnsupported(error) ? MoveWithoutFlag(source, target) : error;
}

unsigned temporaryCounter = 0;

// Moves the file to a fresh temporary name beside it; the name in `temporary`.
int MoveToTemporary(const std::string& source, std::string& temporary) {
  const auto nameStart = NameStart(source);
  const std::string_view oldName(source.data() + nameStart, source.size() - nameStart);
  bool withOldName = true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = source.substr(0, nameStart) + TemporaryName(oldName, temporaryCounter++, withOldName);
    const int error = Move(source, temporary);
    if (error == ENAMETOOLONG && withOldName) {
      withOldName = false;
      continue;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// source -> temporary -> target; back to source when the second step fails.
int RenameThroughTemporary(const std::string& source, const std::string& target) {
  std::string temporary;
  if (const int error = MoveToTemporary(source, temporary); error != 0) return error;
  const int error = Move(temporary, target);
  if (error != 0) Move(temporary, source);  // failing that, the next listing puts it back
  return error;
}

// Whether this file system refuses a replacement itself: the file tried on a
// temporary name and straight back. Only asked when a target already exists,
// because then the kernel answers EEXIST before the file system is asked.
bool RefusesReplacementItself(const std::string& source) {
  std::string temporary;
  const auto nameStart = NameStart(source);
  temporary = source.substr(0, nameStart) +
              TemporaryName(std::string_view(source).substr(nameStart), temporaryCounter++);
  if (calls.RenameNoReplace(source.c_str(), temporary.c_str()) == 0) {
    calls.RenameNoReplace(temporary.c_str(), source.c_str());
    return true;
  }
  return !FlagUnsupported(errno);
}

// The target exists: the same entry, the source under another case, the move
// that link + unlink left half done, or another file.
int ResolveExistingTarget(const std::string& source, const std::string& target) {
  struct stat s, t;
  if (SameDirectoryEntry(source, target)) return ::lstat(source.c_str(), &s) == 0 ? 0 : EEXIST;
  if (::lstat(source.c_str(), &s) != 0 || ::lstat(target.c_str(), &t) != 0) return EEXIST;
  if (s.st_dev != t.st_dev || s.st_ino != t.st_ino) return EEXIST;
  if (IsOtherSpelling(t, target)) return RenameThroughTemporary(source, target);
  // Two entries of one file. Where link + unlink is the way files move, that is
  // a move killed halfway, and the rename asked for finishes it.
  if (t.st_nlink == 2 && !RefusesReplacementItself(source)) {
    return calls.Unlink(source.c_str()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

}  // namespace

bool IsOtherSpellingOf(const std::string& source, const std::string& target) {
  if (SameDirectoryEntry(source, target)) return false;
  struct stat s, t;
  if (::lstat(source.c_str(), &s) != 0 || ::lstat(target.c_str(), &t) != 0) return false;
  return s.st_dev == t.st_dev && s.st_ino == t.st_ino && IsOtherSpelling(t, target);
}

TFileOpsCalls& FileOpsCalls() { return calls; }
const TFileOpsCalls& FileOpsSystemCalls() { return kSystemCalls; }

int RenameNoReplace(const std::string& source, const std::string& target) {
  if (HoldsNul(source) || HoldsNul(target)) return EINVAL;
  const int error = Move(source, target);
  return error == EEXIST ? ResolveExistingTarget(source, target) : error;
}

int MakeDirectory(const std::string& path) {
  if (HoldsNul(path)) return EINVAL;
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

}  // namespace velkaro
