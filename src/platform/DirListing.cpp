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

std::vector<std::string> ListPlainFiles(const std::string& folder,
                                        const std::function<void(std::size_t)>& onProgress,
                                        TFolderSnapshot* all) {
  std::vector<std::string> names;
  if (all) {
    *all = {};
    all->Folder = IncludeTrailingDelimiter(folder);
  }
  if (HoldsNul(folder)) return names;
  if (all) all->Stamp = StampOf(folder);
  const TDirHandle dir = OpenDir(folder);
  if (!dir) return names;
  const int fd = ::dirfd(dir.get());
  // A folder's size is about the bytes of its entries, a little more than
  // their names take here; a size far beyond any real listing is not taken.
  struct stat st;
  constexpr off_t kMostReserved = off_t(256) << 20;
  if (all && ::fstat(fd, &st) == 0 && st.st_size > 0) all->Reserve(std::size_t(std::min(st.st_size, kMostReserved)));
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (entry->d_name[0] == '.') {  // hidden, and "." and ".."
      const char* rest = entry->d_name + 1;
      if (all && *rest != '\0' && !(rest[0] == '.' && rest[1] == '\0')) all->Add(entry->d_name);
      if (ReadTemporaryName(entry->d_name).Ours) leftovers.emplace_back(entry->d_name);
      continue;
    }
    const std::string_view name = entry->d_name;
    if (all) all->Add(name);
    if (!IsPlainFile(fd, *entry)) continue;
    names.emplace_back(name);
    if (onProgress && names.size() % kListingProgressStep == 0) onProgress(names.size());
  }
  // Only after the listing: putting a file back changes the folder being read.
  for (const std::string& leftover : leftovers) {
    const TRecoveryResult result = RecoverTemporaryName(folder, leftover);
    // The names read are no longer the folder's.
    if (all && result.What != TRecovery::Left && result.What != TRecovery::NotOurs) all->Stamp.reset();
    if (result.What == TRecovery::PutBack && result.Name[0] != '.' && IsRegularFileAt(fd, result.Name.c_str())) {
      if (all) all->Add(result.Name);  // every name listed is among all
      names.push_back(result.Name);
    }
  }
  return names;
}

}  // namespace velkaro
