/*
 * Finds a path's folder by text alone, without asking the disk.
 */
#include "files/FolderPart.h"

#include "platform/Path.h"

namespace velkaro {

std::string FolderPart(std::string_view path) {
  const auto last = path.rfind(kPathDelimiter);
  if (last == std::string_view::npos) return {};
  // Testing for 0 first keeps last - 1 in range.
  const bool keepDelimiter = last == 0 || path[last - 1] == kPathDelimiter;
  return std::string(path.substr(0, keepDelimiter ? last + 1 : last));
}

}  // namespace velkaro
