#include "platform/FileExists.h"

#include <sys/stat.h>

namespace velkaro {

bool FileExists(const std::string& path) {
  // A NUL inside the text would make the system see a shorter, different path.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TDiskFileLookup::FileExists(const std::string& path) const { return velkaro::FileExists(path); }

}  // namespace velkaro
