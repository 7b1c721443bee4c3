#include "platform/DirListing.h"

#include <dirent.h>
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
                                        const std::function<void(std::size_t)>& onProgress) {
  std::vector<std::string> names;
  if (HoldsNul(folder)) return names;
  const TDirHandle dir = OpenDir(folder);
  if (!dir) return names;
  const int fd = ::dirfd(dir.get());
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (entry->d_name[0] == '.') {  // hidden, and "." and ".."
      if (ReadTemporaryName(entry->d_name).Ours) leftovers.emplace_back(entry->d_name);
      continue;
    }
    if (!IsPlainFile(fd, *entry)) continue;
    names.emplace_back(entry->d_name);
    if (onProgress && names.size() % kListingProgressStep == 0) onProgress(names.size());
  }
  // Only after the listing: putting a file back changes the folder being read.
  for (const std::string& leftover : leftovers) {
    const TRecoveryResult result = RecoverTemporaryName(folder, leftover);
    if (result.What == TRecovery::PutBack && result.Name[0] != '.' && IsRegularFileAt(fd, result.Name.c_str())) {
      names.push_back(result.Name);
    }
  }
  return names;
}

}  // namespace velkaro
