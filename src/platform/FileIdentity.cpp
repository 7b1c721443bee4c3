/*
 * Asks the system about a folder's file system and a name's device and inode, answering any
 * failure with default values, which claim nothing.
 */
#include "platform/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include "platform/Path.h"

namespace velkaro {

namespace {

// The magic numbers statfs gives (linux/magic.h).
constexpr long kExt4 = 0xEF53, kXfs = 0x58465342, kBtrfs = 0x9123683E, kTmpfs = 0x01021994;

}  // namespace

TFileSystemTraits TraitsOf(const std::string& folder) {
  struct statfs fs;
  // c_str() ends at the first NUL, so such a path would ask about another folder.
  if (HoldsNul(folder) || ::statfs(folder.c_str(), &fs) != 0) return {};
  const long type = static_cast<long>(fs.f_type);
  const bool known = type == kExt4 || type == kXfs || type == kBtrfs || type == kTmpfs;
  // One list decides both traits: a type outside it gets neither.
  return {known, known};
}

TFileIdentity IdentityAt(int dirFd, const std::string& name) {
  struct stat st;
  if (HoldsNul(name) || ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace velkaro
