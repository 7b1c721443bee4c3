#pragma once
// Taking back the last batch of a folder from its journal: every move back to
// its old name in reverse order, every folder the batch made removed when it
// is empty again. Nothing is replaced: a move whose old name is taken now is
// reported, and the rest goes on. Works as well after the program closed or
// died half way through the batch (then the disk tells which moves happened).
#include <string>

#include "files/ApplyChanges.h"
#include "files/BatchProgress.h"
#include "files/FileErrorReporter.h"

namespace velkaro {

// Whether the folder's history holds a batch that can be taken back, and an
// undo that can be made again (a new batch drops the undos before it).
bool CanUndo(const std::string& journalFolder, const std::string& folder);
bool CanRedo(const std::string& journalFolder, const std::string& folder);

// Undoes it; Done and Failed count moves. A stop through hooks.Progress keeps
// the journal, so a later undo takes back the rest. Clears the reporter's
// silence at the end, as the other batches that report one by one.
TApplyOutcome UndoLastBatch(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                            TBatchHooks hooks = {});
// Makes the newest undo again ("Wiederherstellen"): every move of that batch
// forward once more, by the same rules.
TApplyOutcome RedoLastUndo(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                           TBatchHooks hooks = {});

}  // namespace velkaro
