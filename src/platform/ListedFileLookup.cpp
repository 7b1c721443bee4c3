#include "platform/ListedFileLookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

#include "platform/DirHandle.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

// File systems that match a name only byte for byte, unless a folder asks
// for case folding itself. Anything else might find "A.jpg" under "a.jpg".
bool MatchesBytesOnly(const std::string& folder) {
  const TDirHandle dir = OpenDir(folder);
  if (!dir) return false;
  const int fd = ::dirfd(dir.get());
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  constexpr long kExt = 0xEF53, kTmpfs = 0x01021994, kBtrfs = 0x9123683E, kXfs = 0x58465342,
                 kOverlay = 0x794C7630, kF2fs = static_cast<long>(0xF2F52010);
  const long type = static_cast<long>(fs.f_type);
  if (type != kExt && type != kTmpfs && type != kBtrfs && type != kXfs && type != kOverlay && type != kF2fs)
    return false;
#ifdef FS_CASEFOLD_FL
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL)) return false;
#endif
  return true;
}

}  // namespace

TListedFileLookup::TListedFileLookup(std::string root, TFolderIndex* rootNames,
                                     std::shared_ptr<const TFolderSnapshot> listed)
    : root_(root.empty() ? std::string() : IncludeTrailingDelimiter(std::move(root))), rootNames_(rootNames),
      listed_(std::move(listed)) {}

TListedFileLookup::~TListedFileLookup() = default;

const TListedFileLookup::TFolder& TListedFileLookup::Folder(std::string_view path) const {
  if (last_ && lastPath_ == path) return *last_;
  auto& slot = folders_[std::string(path)];
  if (!slot) {
    slot = std::make_unique<TFolder>();
    TFolder& folder = *slot;
    const std::string name(path);
    if (!root_.empty() && path == root_) {
      TFolderIndex& names = rootNames_ ? *rootNames_ : folder.own;
      names.Refresh(name, listed_);
      folder.names = &names;
    } else {
      folder.own.Refresh(name);
      folder.names = &folder.own;
    }
    // A folder without names needs no check of how it matches them.
    folder.askDisk = !folder.names->Whole() || (folder.names->Read()->Count() > 0 && !MatchesBytesOnly(name));
  }
  lastPath_.assign(path);
  last_ = slot.get();
  return *slot;
}

bool TListedFileLookup::RootLacks(std::string_view dir) const {
  if (root_.empty() || dir.size() <= root_.size() || !dir.starts_with(root_) || dir.back() != kPathDelimiter ||
      (last_ && lastPath_ == dir))
    return false;
  // Only one folder right in the root; "." and ".." are the root itself and its parent.
  const std::string_view sub = dir.substr(root_.size(), dir.size() - root_.size() - 1);
  if (!IsEntryName(sub)) return false;
  const TFolder& root = Folder(root_);
  return !root.askDisk && !root.names->MayListFolder(sub);
}

bool TListedFileLookup::FileExists(const std::string& path) const {
  const std::size_t slash = path.rfind(kPathDelimiter);
  if (slash == std::string::npos || slash + 1 == path.size() || HoldsNul(path)) return velkaro::FileExists(path);
  const std::string_view dir = std::string_view(path).substr(0, slash + 1);
  const std::string_view name = std::string_view(path).substr(slash + 1);

  // A subfolder of the root that the root does not list holds no files; it
  // is neither read nor remembered.
  if (RootLacks(dir)) return false;
  const TFolder& folder = Folder(dir);
  if (!folder.askDisk && !folder.names->Contains(name)) return false;
  return velkaro::FileExists(path);
}

bool TListedFileLookup::MayHoldFolders(const std::string& folder) const {
  if (root_.empty() || folder != root_) return true;
  const TFolder& root = Folder(root_);
  return root.askDisk || root.names->MayListFolders();
}

bool TListedFileLookup::MayHoldFiles(const std::string& folder) const {
  return folder.empty() || folder.back() != kPathDelimiter || HoldsNul(folder) || !RootLacks(folder);
}

}  // namespace velkaro
