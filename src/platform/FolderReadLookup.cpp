#include "platform/FolderReadLookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

#include <cerrno>
#include <functional>

#include "platform/DirHandle.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

std::uint64_t HashOf(std::string_view name) {
  const std::uint64_t h = std::hash<std::string_view>{}(name);
  return h == 0 ? 1 : h;
}

// The top bits, which the slot does not depend on; never 0.
std::uint16_t TagOf(std::uint64_t hash) { return static_cast<std::uint16_t>(hash >> 48) | 1u; }

std::size_t SlotOf(std::uint64_t hash, std::size_t mask) {
  // The finaliser of splitmix64: the low bits of a string hash may be weak.
  hash ^= hash >> 31;
  hash *= 0x9E3779B97F4A7C15ull;
  return (hash ^ (hash >> 29)) & mask;
}

// File systems that match a name only byte for byte, unless a folder asks
// for case folding itself. Anything else might find "A.jpg" under "a.jpg".
bool MatchesBytesOnly(int fd) {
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

TFolderReadLookup::THashes::THashes(const std::vector<std::uint64_t>& hashes) {
  std::size_t slots = 64;
  while (slots < 2 * (hashes.size() + 1)) slots *= 2;
  tags_.assign(slots, 0);
  mask_ = slots - 1;
  empty_ = hashes.empty();
  for (const std::uint64_t hash : hashes) {
    const std::uint16_t tag = TagOf(hash);
    std::size_t i = SlotOf(hash, mask_);
    while (tags_[i] != 0 && tags_[i] != tag) i = (i + 1) & mask_;
    tags_[i] = tag;  // a tag there already serves both names
  }
}

bool TFolderReadLookup::THashes::Contains(std::uint64_t hash) const {
  if (tags_.empty()) return false;
  const std::uint16_t tag = TagOf(hash);
  for (std::size_t i = SlotOf(hash, mask_); tags_[i] != 0; i = (i + 1) & mask_)
    if (tags_[i] == tag) return true;
  return false;
}

// What one folder's reads found. Until a kind is read, nothing is known of it.
struct TFolderReadLookup::TFolder {
  bool filesRead = false;
  bool foldersRead = false;
  bool askDisk = false;  // the folder could not be read, or matches more than bytes
  // Shared with what is kept for the next run; never null.
  std::shared_ptr<const THashes> files = None();    // regular files, links and entries of unknown type
  std::shared_ptr<const THashes> folders = None();  // folders, links and entries of unknown type

  static const std::shared_ptr<const THashes>& None() {
    static const std::shared_ptr<const THashes> none = std::make_shared<const THashes>();
    return none;
  }
};

TFolderReadLookup::TFolderReadLookup(std::string root, TKeptFolderReads* kept, const TFolderSnapshot* listed)
    : root_(root.empty() ? std::string() : IncludeTrailingDelimiter(std::move(root))), kept_(kept), listed_(listed) {}

TFolderReadLookup::~TFolderReadLookup() = default;

TFolderReadLookup::TFolder& TFolderReadLookup::Folder(std::string_view path) const {
  if (last_ && lastPath_ == path) return *last_;
  auto& slot = folders_[std::string(path)];
  if (!slot) slot = std::make_unique<TFolder>();
  lastPath_.assign(path);
  last_ = slot.get();
  return *slot;
}

const TFolderReadLookup::TFolder& TFolderReadLookup::Read(TFolder& folder, std::string_view path, TKind kind) const {
  bool& done = kind == TKind::Files ? folder.filesRead : folder.foldersRead;
  if (done || folder.askDisk) return folder;
  done = true;
  const bool isRoot = (kept_ || listed_) && !root_.empty() && path == root_;
  if (isRoot && (TakeKept(folder, kind) || TakeListed(folder, kind))) {
    if (kept_) Keep(folder, kind);
    return folder;
  }
  const std::string name(path);
  const TDirHandle dir = OpenDir(name);
  if (!dir) {
    // A folder that is not there, or is a file, holds no files; any other
    // failure (no read permission, say) leaves each name to the disk.
    folder.askDisk = errno != ENOENT && errno != ENOTDIR;
    return folder;
  }
  if (!MatchesBytesOnly(::dirfd(dir.get()))) {
    folder.askDisk = true;
    return folder;
  }
  std::vector<std::uint64_t> hashes;
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    // "." and ".." are no names of the folder's own (RootLacks knows them).
    if (IsSelfOrParent(entry->d_name)) continue;
    if (Counts(entry->d_type, kind)) hashes.push_back(HashOf(entry->d_name));
  }
  if (errno != 0) folder.askDisk = true;  // the read broke off
  (kind == TKind::Files ? folder.files : folder.folders) = std::make_shared<const THashes>(hashes);
  if (isRoot && kept_) Keep(folder, kind);
  return folder;
}

bool TFolderReadLookup::Counts(unsigned char type, TKind kind) {
  return type == DT_LNK || type == DT_UNKNOWN || type == (kind == TKind::Files ? DT_REG : DT_DIR);
}

void TFolderReadLookup::StampRoot() const {
  if (rootStamped_) return;
  // Once per run, before the root's first read.
  rootStamped_ = true;
  rootStamp_ = StampOf(root_);
}

bool TFolderReadLookup::TakeListed(TFolder& root, TKind kind) const {
  StampRoot();
  const TFolderSnapshot* listed = listed_;
  if (!listed || listed->Folder != root_ || !listed->Complete() || !listed->Stamp || !listed->Stamp->Settled ||
      !rootStamp_ || !(*rootStamp_ == *listed->Stamp))
    return false;
  const TDirHandle dir = OpenDir(root_);
  if (!dir || !MatchesBytesOnly(::dirfd(dir.get()))) return false;  // the usual read sorts that out
  // The kinds as the read would take them: a folder of a million files
  // leaves a table of its few folders.
  std::vector<std::uint64_t> hashes;
  hashes.reserve(kind == TKind::Files ? listed->Count() : 0);
  const std::string& names = listed->Names();
  const std::vector<unsigned char>& kinds = listed->Kinds();
  std::size_t i = 0;
  for (std::size_t at = 0; at < names.size(); ++i) {
    const std::size_t end = names.find('\0', at);
    if (Counts(kinds[i], kind)) hashes.push_back(HashOf(std::string_view(names).substr(at, end - at)));
    at = end + 1;
  }
  (kind == TKind::Files ? root.files : root.folders) = std::make_shared<const THashes>(hashes);
  return true;
}

bool TFolderReadLookup::TakeKept(TFolder& root, TKind kind) const {
  if (!kept_) return false;
  if (!rootStamped_) {
    StampRoot();
    if (!rootStamp_ || kept_->root_ != root_ || !kept_->stamp_ || !(*kept_->stamp_ == *rootStamp_)) {
      kept_->files_.reset();
      kept_->folders_.reset();
      kept_->stamp_.reset();
    }
  }
  const auto& hashes = kind == TKind::Files ? kept_->files_ : kept_->folders_;
  if (!hashes) return false;
  (kind == TKind::Files ? root.files : root.folders) = hashes;
  return true;
}

void TFolderReadLookup::Keep(const TFolder& root, TKind kind) const {
  // A stamp taken while the folder could still change within its clock's
  // tick would not show that change later.
  if (root.askDisk || !rootStamp_ || !rootStamp_->Settled) return;
  kept_->root_ = root_;
  kept_->stamp_ = rootStamp_;
  (kind == TKind::Files ? kept_->files_ : kept_->folders_) = kind == TKind::Files ? root.files : root.folders;
}

bool TFolderReadLookup::RootLacks(std::string_view dir) const {
  if (root_.empty() || dir.size() <= root_.size() || !dir.starts_with(root_) || dir.back() != kPathDelimiter ||
      (last_ && lastPath_ == dir))
    return false;
  // Only one folder right in the root; "." and ".." are the root itself and its parent.
  const std::string_view sub = dir.substr(root_.size(), dir.size() - root_.size() - 1);
  if (!IsEntryName(sub)) return false;
  const TFolder& root = Read(Folder(root_), root_, TKind::Folders);
  return !root.askDisk && !root.folders->Contains(HashOf(sub));
}

bool TFolderReadLookup::FileExists(const std::string& path) const {
  const std::size_t slash = path.rfind(kPathDelimiter);
  if (slash == std::string::npos || slash + 1 == path.size() || path.find('\0') != std::string::npos)
    return velkaro::FileExists(path);
  const std::string_view dir = std::string_view(path).substr(0, slash + 1);
  const std::string_view name = std::string_view(path).substr(slash + 1);

  // A subfolder of the root that the root does not list holds no files; it
  // is neither read nor remembered.
  if (RootLacks(dir)) return false;
  const TFolder& folder = Read(Folder(dir), dir, TKind::Files);
  if (!folder.askDisk && !folder.files->Contains(HashOf(name))) return false;
  return velkaro::FileExists(path);
}

bool TFolderReadLookup::MayHoldFolders(const std::string& folder) const {
  if (root_.empty() || folder != root_) return true;
  const TFolder& root = Read(Folder(root_), root_, TKind::Folders);
  return root.askDisk || !root.folders->Empty();
}

bool TFolderReadLookup::MayHoldFiles(const std::string& folder) const {
  return folder.empty() || folder.back() != kPathDelimiter || folder.find('\0') != std::string::npos ||
         !RootLacks(folder);
}

}  // namespace velkaro
