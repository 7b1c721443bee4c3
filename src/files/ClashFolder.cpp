#include "files/ClashFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/NameHash.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

// The first element of a subfolder part: the name F itself holds.
std::string_view FirstElement(std::string_view sub) { return sub.substr(0, sub.find(kPathDelimiter)); }

}  // namespace

TClash TClashFolder::InSubfolder(const TTargetKey& target) const {
  return InSubfolder(target, NameHash(FirstElement(target.Sub)));
}

// Looked at on disk only when F holds a name of that subfolder. A link there
// is not a folder of F, wherever it points (the batch never goes through
// one); a file there leaves no room for the folder; in a folder, the target
// itself may be taken, or the folder closed to us.
TClash TClashFolder::InSubfolder(const TTargetKey& target, std::uint64_t firstHash) const {
  if (!names_.Contains(FirstElement(target.Sub), firstHash)) return TClash::None;
  std::string path = base_;
  path.append(target.Sub);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return TClash::None;  // gone since the read: the batch makes it
  if (S_ISLNK(st.st_mode)) return TClash::NotAllowed;
  if (!S_ISDIR(st.st_mode)) return TClash::Exists;
  const bool writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  path += kPathDelimiter;
  path.append(target.Name);
  if (PathTaken(path)) return TClash::Exists;
  return writable ? TClash::None : TClash::Denied;
}

bool TClashFolder::FileThere(std::string_view name) const {
  struct stat st;
  return ::lstat((base_ + std::string(name)).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode);
}

}  // namespace velkaro
