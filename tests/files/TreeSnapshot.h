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

// What differs between two trees, a few paths of it, for the failure text.
inline std::string TreeDifference(const std::map<std::string, std::string>& expected,
                                  const std::map<std::string, std::string>& actual) {
  std::string text;
  int shown = 0;
  for (const auto& [path, content] : expected) {
    const auto it = actual.find(path);
    if (it == actual.end()) {
      text += " missing " + path + ";";
    } else if (it->second != content) {
      text += " " + path + " holds '" + it->second + "' not '" + content + "';";
    } else {
      continue;
    }
    if (++shown == 6) return text + " ...";
  }
  for (const auto& [path, content] : actual) {
    if (expected.contains(path)) continue;
    text += " extra " + path + ";";
    if (++shown == 6) return text + " ...";
  }
  return text;
}

}  // namespace velkaro::test
