/*
 * One stat that follows links decides, so its failure for whatever reason, even a missing search
 * right, reads as absent.
 */
#include "platform/FileExists.h"

#include <sys/stat.h>

#include "platform/Path.h"

namespace velkaro {

bool FileExists(const std::string& path) {
  if (path.empty() || HoldsNul(path)) return false;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TDiskFileLookup::FileExists(const std::string& path) const { return velkaro::FileExists(path); }

}  // namespace velkaro
