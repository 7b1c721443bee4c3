#pragma once
// A folder held in memory for the name pipeline: the full paths of the files
// it is told about exist, nothing else does (folders included); a folder
// holds files when one of them is in it.
#include <string>
#include <unordered_set>

#include "platform/FileExists.h"

namespace velkaro {

class TMemoryFileLookup final : public IFileLookup {
 public:
  void Add(std::string path) {
    folders_.insert(path.substr(0, path.rfind('/') + 1));
    files_.insert(std::move(path));
  }
  bool FileExists(const std::string& path) const override { return files_.contains(path); }
  bool MayHoldFiles(const std::string& folder) const override { return folders_.contains(folder); }

 private:
  std::unordered_set<std::string> files_;
  std::unordered_set<std::string> folders_;  // each ending in the delimiter
};

}  // namespace velkaro
