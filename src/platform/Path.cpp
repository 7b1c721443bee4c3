#include "platform/Path.h"

namespace velkaro {

std::string IncludeTrailingDelimiter(std::string path) {
  if (path.empty() || path.back() != kPathDelimiter) path.push_back(kPathDelimiter);
  return path;
}

}  // namespace velkaro
