#include "platform/DirListing.h"

#include <dirent.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/DirHandle.h"
#include "platform/Path.h"
#include "platform/RenameRecovery.h"
#include "platform/TemporaryName.h"

namespace velkaro {

namespace {

// Follows a link, so a link to a regular file counts as one.
bool IsRegularFileAt(int dirFd, const char* name) {
  struct stat st;
  return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool IsPlainFile(int dirFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return true;  // the common case needs no stat at all
    case DT_LNK:
    case DT_UNKNOWN: return IsRegularFileAt(dirFd, entry.d_name);
    default: return false;
  }
}

}  // namespace

std::vector<std::size_t> ListPlainFilesIn(const std::string& folder, TFolderSnapshot& all,
                                          const std::function<void(std::size_t)>& onProgress, bool recover) {
  std::vector<std::size_t> names;
  all = {};
  all.Folder = IncludeTrailingDelimiter(folder);
  if (HoldsNul(folder)) return names;
  all.Stamp = StampOf(folder);
  const TDirHandle dir = OpenDir(folder);
  if (!dir) {
    if (!IsMissingFolder(errno)) all.MarkIncomplete();
    return names;
  }
  const int fd = ::dirfd(dir.get());
  // A folder's size is about the bytes of its entries, a little more than
  // their names take here; a size far beyond any real listing is not taken.
  struct stat st;
  constexpr off_t kMostReserved = off_t(256) << 20;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) all.Reserve(std::size_t(std::min(st.st_size, kMostReserved)));
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (entry->d_name[0] == '.') {  // hidden, and "." and ".."
      if (!IsSelfOrParent(entry->d_name)) all.Add(entry->d_name, entry->d_type);
      if (recover && ReadTemporaryName(entry->d_name).Ours) leftovers.emplace_back(entry->d_name);
      continue;
    }
    const std::size_t at = all.Add(entry->d_name, entry->d_type);
    if (!IsPlainFile(fd, *entry)) continue;
    names.push_back(at);
    if (onProgress && names.size() % kListingProgressStep == 0) onProgress(names.size());
  }
  // Only after the listing: putting a file back changes the folder being read.
  for (const std::string& leftover : leftovers) {
    const TRecoveryResult result = RecoverTemporaryName(folder, leftover);
    // The names read are no longer the folder's.
    if (result.What != TRecovery::Left && result.What != TRecovery::NotOurs) all.Stamp.reset();
    if (result.What == TRecovery::PutBack && result.Name[0] != '.' && IsRegularFileAt(fd, result.Name.c_str())) {
      names.push_back(all.Add(result.Name, DT_REG));  // every name listed is among all
    }
  }
  return names;
}

std::vector<std::string> ListPlainFiles(const std::string& folder, const std::function<void(std::size_t)>& onProgress,
                                        TFolderSnapshot* all) {
  TFolderSnapshot own;
  TFolderSnapshot& read = all ? *all : own;
  const std::vector<std::size_t> at = ListPlainFilesIn(folder, read, onProgress);
  std::vector<std::string> names;
  names.reserve(at.size());
  for (const std::size_t offset : at) names.emplace_back(read.Names().c_str() + offset);
  return names;
}

}  // namespace velkaro
