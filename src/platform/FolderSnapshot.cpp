/*
 * Lists a folder's names and kinds in one pass, and answers single questions about a folder or
 * path by asking the system each time. ReadFolderSnapshot stamps the folder before it opens it,
 * then fills the snapshot entry by entry. A caller can compare that stamp with a later StampOf to
 * see whether the names still hold.
 */
#include "platform/FolderSnapshot.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "kit/LargePages.h"
#include "platform/DirHandle.h"
#include "platform/Path.h"

namespace velkaro {

void TFolderSnapshot::Reserve(std::size_t bytes) {
  bytes_.reserve(bytes);
  kinds_.reserve(bytes / 16);  // names of a dozen bytes or so
  // Comes after the reserve, which settles the block's address, and before the names first touch
  // its pages.
  AdviseLargePages(bytes_.data(), bytes_.capacity());
}

TFolderSnapshot ReadFolderSnapshot(const std::string& folder) {
  TFolderSnapshot snapshot;
  snapshot.Folder = IncludeTrailingDelimiter(folder);
  snapshot.Stamp = StampOf(folder);
  const TDirHandle dir = OpenDir(folder);
  if (!dir) {
    if (!IsMissingFolder(errno)) snapshot.MarkIncomplete();
    return snapshot;
  }
  // readdir returns null both at the end and on an error; only errno tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (IsSelfOrParent(entry->d_name)) continue;
    snapshot.Add(entry->d_name, entry->d_type);
  }
  if (errno != 0) snapshot.MarkIncomplete();  // the read broke off
  return snapshot;
}

std::size_t NameMax(const std::string& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 for a failure and for no limit alike.
  return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

std::optional<TFolderStamp> StampOf(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  TFolderStamp stamp;
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.ModifiedSec = st.st_mtim.tv_sec;
  stamp.ModifiedNsec = st.st_mtim.tv_nsec;
  stamp.ChangedSec = st.st_ctim.tv_sec;
  stamp.ChangedNsec = st.st_ctim.tv_nsec;
  // File systems stamp with a coarse clock (and network ones with another
  // machine's): two seconds of distance leave no tick to share.
  constexpr long long kTickSeconds = 2;
  // A folder changed at second 100 is not old enough at 102, but is at 103.
  stamp.OldEnough = st.st_mtim.tv_sec + kTickSeconds < now.tv_sec && st.st_ctim.tv_sec + kTickSeconds < now.tv_sec;
  return stamp;
}

bool PathTaken(const std::string& path) {
  struct stat st;
  // Only ENOENT counts as free: a path that cannot be checked, say for EACCES, is reported as
  // taken.
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool EntryListed(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // Keeping the slash makes "/a.jpg" look in "/".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  const TDirHandle dir = OpenDir(folder);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get()))
    if (name == entry->d_name) return true;
  return false;
}

}  // namespace velkaro

namespace velkaro {

int RemoveEmptyFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }

}  // namespace velkaro
