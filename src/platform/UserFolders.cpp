/*
 * Looks up the account's home folder and creates folder chains, using the folder test both to skip
 * existing parents and to confirm the result.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Path.h"

namespace velkaro {

std::string AccountHomeFolder() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !HoldsNul(path) && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolderWithParents(const std::string& path, unsigned mode) {
  if (path.empty() || HoldsNul(path)) {
    errno = EINVAL;
    return false;
  }
  // Each element in turn from the root, so missing parents come first.
  std::string::size_type at = 0;
  while (at != std::string::npos) {
    // Searching from at + 1 passes over a leading delimiter: "/a/b" yields "/a", then "/a/b" when
    // find returns npos and ends the loop.
    at = path.find(kPathDelimiter, at + 1);
    const std::string part = path.substr(0, at);
    if (part.empty() || IsFolder(part)) continue;
    // EEXIST is no failure if another process made the folder between the test and mkdir.
    if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && !(errno == EEXIST && IsFolder(part))) return false;
  }
  return IsFolder(path);
}

}  // namespace velkaro
