#pragma once
// A whole folder tree as names and contents, to compare before and after.
#include <filesystem>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace velkaro::test {

// Every path below root with its content; folders as "<folder>".
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(item.path(), root).string();
    if (item.is_directory()) {
      tree[relative] = "<folder>";
    } else {
      std::string content;
      ReadWholeFile(item.path().string(), content);
      tree[relative] = content;
    }
  }
  return tree;
}

}  // namespace velkaro::test
