#include "platform/Path.h"

#include <filesystem>

namespace velkaro {

std::string IncludeTrailingDelimiter(std::string path) {
  if (path.empty() || path.back() != kPathDelimiter) path.push_back(kPathDelimiter);
  return path;
}

std::string ContainingFolder(std::string_view path) {
  const auto last = path.rfind(kPathDelimiter);
  if (last == std::string_view::npos) return {};
  const bool keepDelimiter = last == 0 || path[last - 1] == kPathDelimiter;
  return std::string(path.substr(0, keepDelimiter ? last + 1 : last));
}

std::string AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(folder, error).string();
  if (error) return folder;
  // Empty and "." elements name no place of their own; ".." stays, since
  // after a link it need not lead where the text suggests.
  std::string path;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    std::size_t end = absolute.find(kPathDelimiter, start);
    if (end == std::string::npos) end = absolute.size();
    const std::string_view element(absolute.data() + start, end - start);
    if (!element.empty() && element != ".") {
      path += kPathDelimiter;
      path += element;
    }
    start = end + 1;
  }
  return path.empty() ? std::string(1, kPathDelimiter) : path;
}

}  // namespace velkaro
