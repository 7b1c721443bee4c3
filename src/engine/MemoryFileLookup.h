#pragma once
// A folder held in memory for the name pipeline: the full paths of the files
// it is told about exist, nothing else does (folders included).
#include <string>
#include <unordered_set>

#include "platform/FileExists.h"

namespace velkaro {

class TMemoryFileLookup final : public IFileLookup {
 public:
  void Add(std::string path) { files_.insert(std::move(path)); }
  bool FileExists(const std::string& path) const override { return files_.contains(path); }

 private:
  std::unordered_set<std::string> files_;
};

}  // namespace velkaro
