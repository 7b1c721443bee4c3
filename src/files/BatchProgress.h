#pragma once
// How a long batch on disk shows its progress and is stopped: the batch calls
// the progress after every file it handled, and stops when told to. A stopped
// batch leaves what it did done and the rest untouched; the rest is neither
// reported nor counted as failed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/NameEntry.h"
#include "platform/FolderNames.h"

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
  // Given: the list's own read of the folder, made moments ago by the same
  // run with nothing else done in the folder since (velkaro-cli), so that it
  // holds every source of the batch. The batch judges by it instead of
  // reading the folder again while the folder's stamp is unchanged, settled
  // or not. The window gives none: others may act in its folder meanwhile,
  // so its batch takes the listing only by the settled rule of its marks.
  std::shared_ptr<const TFolderSnapshot> OwnRead = nullptr;
};

}  // namespace velkaro
