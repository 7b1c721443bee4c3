#pragma once
// What lies around the chosen folder: a batch must leave it exactly as it was.
#include <filesystem>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace velkaro::test {

// Every path below sandbox but outside chosen (given without its closing
// delimiter), with each file's content and "<folder>" for a folder.
inline std::map<std::string, std::string> OutsideOf(const std::string& sandbox, const std::string& chosen) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> found;
  for (auto it = fs::recursive_directory_iterator(sandbox); it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = it->path().string();
    if (path == chosen) {
      it.disable_recursion_pending();
      continue;
    }
    std::string content = "<folder>";
    if (it->is_regular_file()) ReadWholeFile(path, content);
    found[path] = content;
  }
  return found;
}

}  // namespace velkaro::test
