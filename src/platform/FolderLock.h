#pragma once
// One batch or undo at a time per folder, between all our processes and
// windows: an advisory lock (flock) on the open folder. Foreign programs do
// not ask for it; it only keeps our own batches from interleaving their moves
// and their journals.
#include <string>

namespace velkaro {

class TFolderLock {
 public:
  // Tries once and never waits.
  explicit TFolderLock(const std::string& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  // False only when another batch holds the folder. A folder that cannot be
  // opened or locked counts as held: the batch then fails on its own errors.
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = true;
};

}  // namespace velkaro
