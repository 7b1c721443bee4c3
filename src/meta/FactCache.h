#pragma once
// The facts read so far, by path, size and modification time: a file is read
// again only when it changed. Safe to use from several threads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/FileFacts.h"

namespace velkaro {

struct TFileStamp {
  int64_t Size = 0;
  int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

class TFactCache {
 public:
  // The facts of the file at path: from the cache while its size and
  // modification time are the same, else read (and kept). A file that is not
  // there, or not a regular file, has no facts and is not kept.
  // Shared, not copied: the cache and every reader of a row hold the same facts.
  std::shared_ptr<const TFileFacts> Facts(const std::string& path);

  // How many files were actually read, for the tests and the benchmark.
  std::size_t Reads() const;

 private:
  struct TEntry {
    TFileStamp Stamp;
    std::shared_ptr<const TFileFacts> Facts;
  };
  mutable std::mutex FMutex;
  std::unordered_map<std::string, TEntry> FEntries;
  std::size_t FReads = 0;
};

}  // namespace velkaro
