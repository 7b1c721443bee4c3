#pragma once
// How a long batch on disk shows its progress and is stopped: the batch calls
// the progress after every file it handled, and stops when told to. A stopped
// batch leaves what it did done and the rest untouched; the rest is neither
// reported nor counted as failed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/NameEntry.h"
#include "platform/FolderIndex.h"

namespace velkaro {

class TUndoJournal;

class IBatchProgress {
 public:
  virtual ~IBatchProgress() = default;
  // After each file (done of total handled so far, failures included). False
  // stops the batch before the next file. Files that move together (a cycle of
  // swapped names) count one by one but are never split by a stop.
  virtual bool Continue(std::size_t done, std::size_t total) = 0;
};

// What a caller may hang into a batch besides the list and the reporter.
struct TBatchHooks {
  IBatchProgress* Progress = nullptr;  // none: the batch runs to its end
  TUndoJournal* Journal = nullptr;     // none: the batch cannot be undone
  // Given: the marks the batch judged its moves by, one per move in list
  // order, written before the first move (velkaro-cli prints them).
  std::vector<TClash>* Marks = nullptr;
  // How far the batch may trust the list's listing of the folder in place of
  // a new read (see FolderIndex): OwnRead when the same run made it moments
  // ago with nothing else done in the folder since (velkaro-cli). The window
  // keeps OldStamp: others may act in its folder meanwhile.
  TReadTrust ListingTrust = TReadTrust::OldStamp;
};

}  // namespace velkaro
