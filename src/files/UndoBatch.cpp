#include "files/UndoBatch.h"

#include "files/FileErrorText.h"
#include "files/UndoJournal.h"
#include "platform/FileOps.h"
#include "platform/FolderNames.h"

namespace velkaro {

namespace {

// After a batch that never wrote its end, or an undo that stopped, the journal
// cannot say which moves happened; the disk can: a move happened (and is not
// yet taken back) when its new name is there and its old one is free.
bool StillInPlace(const TJournalStep& step) { return PathTaken(step.To) && !PathTaken(step.From); }

std::size_t MovesToUndo(const TJournalContent& journal) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < journal.Steps.size(); ++i) {
    count += journal.Happened[i] && journal.Steps[i].Kind == TJournalStep::Move ? 1 : 0;
  }
  return count;
}

}  // namespace

bool CanUndo(const std::string& journalFolder, const std::string& folder) {
  const auto journal = ReadJournal(journalFolder, folder);
  if (!journal) return false;
  for (std::size_t i = 0; i < journal->Steps.size(); ++i) {
    if (journal->Happened[i]) return true;
  }
  return false;
}

bool CanRedo(const std::string&, const std::string&) { return false; }

TApplyOutcome RedoLastUndo(const std::string&, const std::string&, IFileErrorReporter& reporter, TBatchHooks) {
  reporter.SetSilenced(false);
  return {};
}

TApplyOutcome UndoLastBatch(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                            TBatchHooks hooks) {
  TApplyOutcome outcome;
  const auto journal = ReadJournal(journalFolder, folder);
  if (!journal) return outcome;
  const bool askTheDisk = !journal->Finished || journal->UndoStarted;
  MarkUndoStarted(journalFolder, folder);
  const std::size_t total = MovesToUndo(*journal);
  const TMoveFolder disk(folder);
  std::size_t handled = 0;
  for (std::size_t i = journal->Steps.size(); i-- > 0;) {
    if (!journal->Happened[i]) continue;
    const TJournalStep& step = journal->Steps[i];
    if (step.Kind == TJournalStep::Folder) {
      RemoveEmptyFolder(step.To);  // a folder that holds anything now stays
      continue;
    }
    if (!askTheDisk || StillInPlace(step)) {
      if (const int error = disk.RenameNoReplace(step.To, step.From); error != 0) {
        ++outcome.Failed;
        reporter.ReportFileError(FileErrorText(step.To, step.From, error));
      } else {
        ++outcome.Done;
      }
    }  // else it never happened, or was taken back already
    ++handled;
    if (hooks.Progress && !hooks.Progress->Continue(handled, total) && handled < total) {
      outcome.Cancelled = true;
      break;
    }
  }
  if (!outcome.Cancelled) RemoveJournal(journalFolder, folder);
  reporter.SetSilenced(false);
  return outcome;
}

}  // namespace velkaro
