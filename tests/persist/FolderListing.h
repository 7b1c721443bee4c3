#pragma once
// The names in a folder, sorted: shows that a failed save left no temporary file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velkaro::test {

inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velkaro::test
