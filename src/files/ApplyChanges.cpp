#include "files/ApplyChanges.h"

#include <unordered_set>

#include "files/Confinement.h"
#include "files/FileErrorText.h"
#include "files/FolderPart.h"
#include "platform/FileOps.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro {

namespace {

// Moves source to target, which must lie inside folder, making the target's
// folder first when asked. The text to report when the move did not happen,
// else empty.
std::string MoveInside(const std::string& folder, const std::string& source, const std::string& target,
                       bool makeFolder) {
  if (const TConfinement where = CheckInsideFolder(folder, target); where != TConfinement::Inside)
    return FileErrorText(source, target, ConfinementText(where));
  // Several entries may share the subfolder: an existing one is fine, and any
  // other failure shows up in the move itself.
  if (makeFolder) MakeDirectory(FolderPart(target));
  if (const int error = RenameNoReplace(source, target); error != 0) return FileErrorText(source, target, error);
  return {};
}

// Makes made, which must lie inside folder. The text to report when it was not
// made, else empty: the system's text alone, or, for our own refusal, the
// folder and the reason (there is no system text to say which row it was).
std::string MakeFolderInside(const std::string& folder, const std::string& made) {
  if (const TConfinement where = CheckInsideFolder(folder, made); where != TConfinement::Inside)
    return made + "\r\r" + ConfinementText(where);
  if (const int error = MakeDirectory(made); error != 0) return SystemErrorText(error);
  return {};
}

// Asks the progress hook after an entry; false (and the outcome marked) when
// the user stopped the batch.
bool GoOn(const TBatchHooks& hooks, std::size_t total, TApplyOutcome& outcome) {
  if (!hooks.Progress || hooks.Progress->Continue(outcome.Done + outcome.Failed, total)) return true;
  outcome.Cancelled = outcome.Done + outcome.Failed < total;
  return !outcome.Cancelled;
}

}  // namespace

TApplyOutcome ApplyChanges(TEntryList& list, const std::string& currentFolder, const TRenameSet& set,
                           IFileErrorReporter& reporter, TBatchHooks hooks) {
  const std::string folder = IncludeTrailingDelimiter(currentFolder);
  const bool intoSubfolder = set.AutoVerzeichnis;
  const bool removeDone = set.AutoDel || set.AutoVerzeichnis;
  TApplyOutcome outcome;
  TEntryListBatch batch(list);
  // Fixed now: the renames below re-sort the list and removals shrink it.
  const std::vector<TNameEntry*> entries = list.CheckedEntries();
  for (TNameEntry* entry : entries) {
    const std::string source = folder + entry->CurrentName;
    const std::string target = intoSubfolder ? IncludeTrailingDelimiter(entry->TargetFolder) + entry->NewName
                                             : folder + entry->NewName;
    if (const std::string problem = MoveInside(folder, source, target, intoSubfolder); !problem.empty()) {
      ++outcome.Failed;
      reporter.ReportFileError(problem);
    } else {
      ++outcome.Done;
      if (removeDone) {
        list.RemoveEntry(*entry);
      } else {
        list.SetCurrentName(*entry, entry->NewName);
      }
    }
    if (!GoOn(hooks, entries.size(), outcome)) break;
  }
  return outcome;
}

TApplyOutcome CreateTargetFolders(TEntryList& list, const TRenameSet& set, IFileErrorReporter& reporter,
                                  TBatchHooks hooks) {
  const bool removeDone = set.AutoDel;
  TApplyOutcome outcome;
  {
    TEntryListBatch batch(list);
    const std::vector<TNameEntry*> entries = list.CheckedEntries();
    for (TNameEntry* entry : entries) {
      if (const std::string problem = MakeFolderInside(list.FFolder(), FolderPart(entry->TargetFolder));
          !problem.empty()) {
        ++outcome.Failed;
        reporter.ReportFileError(problem);
      } else {
        ++outcome.Done;
        if (removeDone) list.RemoveEntry(*entry);
      }
      if (!GoOn(hooks, entries.size(), outcome)) break;
    }
  }
  reporter.SetSilenced(false);
  return outcome;
}

TApplyOutcome ApplySeries(const std::vector<TSeriesRow>& rows, TEntryList& list, const std::string& currentFolder,
                          IFileErrorReporter& reporter, TBatchHooks hooks) {
  const std::string folder = IncludeTrailingDelimiter(currentFolder);
  // Only entries still listed, and still named as the row says, take their
  // new names: a row must never rename some other entry.
  std::unordered_set<const TNameEntry*> listed;
  if (!rows.empty()) {
    listed.reserve(list.Count());
    for (const auto& entry : list.Entries()) listed.insert(entry.get());
  }
  TApplyOutcome outcome;
  {
    TEntryListBatch batch(list);
    for (const TSeriesRow& row : rows) {
      const std::string source = folder + row.OldName;
      const std::string target = folder + row.NewName;
      if (const std::string problem = MoveInside(folder, source, target, false); !problem.empty()) {
        ++outcome.Failed;
        reporter.ReportFileError(problem);
      } else {
        ++outcome.Done;
        if (row.Entry && listed.contains(row.Entry) && row.Entry->CurrentName == row.OldName) {
          list.SetCurrentName(*row.Entry, row.NewName);
        }
      }
      if (!GoOn(hooks, rows.size(), outcome)) break;
    }
  }
  reporter.SetSilenced(false);
  return outcome;
}

}  // namespace velkaro
