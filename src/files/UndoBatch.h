#pragma once
// Taking back a folder's batches from their journals, newest first, and
// making an undo again (redo). Every file is found by its identity where the
// file system keeps one, else by the journal's progress lines, and a name
// that holds another file is never moved: that step is reported and the rest
// goes on. Nothing is replaced; a folder the batch made goes when it is empty
// again. A step that failed stays in the journal, so the next undo finishes
// it once the way is clear.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/ApplyChanges.h"
#include "files/BatchProgress.h"
#include "files/FileErrorReporter.h"
#include "files/UndoHistory.h"
#include "files/UndoJournal.h"

namespace velkaro {

// Whether the folder's history holds a batch that can be taken back, and an
// undo that can be made again (a new batch drops the undos before it).
bool CanUndo(const std::string& journalFolder, const std::string& folder);
bool CanRedo(const std::string& journalFolder, const std::string& folder);

// One move an undo or redo makes: where the file is now, where it goes.
// Needed is false when the file is already there (the batch never got that
// far, or the move was taken back before).
struct TUndoMove {
  std::string From;
  std::string To;
  bool Needed = true;
};

// What the next undo (or redo) would do, in its order, judged by the disk as
// it stands. Problem is the German text of a journal that is refused whole;
// Found is false when there is nothing to take back (or make again).
struct TUndoPreview {
  bool Found = false;
  std::string Problem;
  std::vector<TUndoMove> Moves;
};
TUndoPreview PreviewUndo(const std::string& journalFolder, const std::string& folder, bool redo = false);

// The journal the next undo (or redo) works from, read once, so that a
// preview and the undo after it share the read. The undo makes sure under
// its lock that the journal is still the one read, and reads it again if not.
struct TUndoRead {
  bool Redo = false;
  std::optional<THistoryEntry> Entry;  // none: nothing to take back
  TJournalRead Journal;
  struct TVersion {
    std::uint64_t Device = 0, Inode = 0, Size = 0;
    std::int64_t ModifiedNs = 0;
    bool operator==(const TVersion&) const = default;
  } Version;  // of the file just before it was read
};
TUndoRead ReadUndo(const std::string& journalFolder, const std::string& folder, bool redo = false);
TUndoPreview PreviewUndo(const TUndoRead& read, const std::string& folder);
// UndoLastBatch or RedoLastUndo (as read.Redo says) from that read.
TApplyOutcome RunUndo(const std::string& journalFolder, const std::string& folder, TUndoRead read,
                      IFileErrorReporter& reporter, TBatchHooks hooks = {});

// Undoes the newest batch not yet undone; Done and Failed count moves. The
// progress hears of every move of the preview, needed or not. A stop through
// hooks.Progress keeps the rest for a later undo. A refused journal is
// reported (one failure) and nothing moves. Clears the reporter's silence at
// the end, as the other batches that report one by one.
TApplyOutcome UndoLastBatch(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                            TBatchHooks hooks = {});
// Makes the newest undo again ("Wiederherstellen"): every move of that batch
// forward once more, by the same rules.
TApplyOutcome RedoLastUndo(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                           TBatchHooks hooks = {});

// A batch killed in the middle of a cycle leaves one of its files under a
// hidden temporary name. Before the folder is listed for new work, such a
// cycle is turned back from the journal that made it, so that no file stays
// hidden. Never for a dry run: that changes nothing.
void RepairInterruptedBatch(const std::string& journalFolder, const std::string& folder);

}  // namespace velkaro
