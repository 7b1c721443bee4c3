#include "files/ApplyChanges.h"

#include <cerrno>
#include <unordered_set>

#include "files/FileErrorText.h"
#include "files/FolderPart.h"
#include "platform/FileOps.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro {

namespace {

// A processed base of ".." (from a name such as "...txt") makes the new
// subfolder the parent of the current folder; the move is refused so that no
// file name can send a file out of the folder the user chose.
bool LeavesTheFolder(const std::string& subfolder) {
  const std::size_t cut = subfolder.rfind(kPathDelimiter);
  return subfolder.compare(cut == std::string::npos ? 0 : cut + 1, std::string::npos, "..") == 0;
}

// The target of a checked entry, with its subfolder made first when files go
// into subfolders; an error code when the move must not happen.
int PrepareTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder, std::string& target) {
  if (!intoSubfolder) {
    target = folder + entry.NewName;
    return 0;
  }
  target = IncludeTrailingDelimiter(entry.TargetFolder) + entry.NewName;
  const std::string subfolder = FolderPart(target);
  if (LeavesTheFolder(subfolder)) return EINVAL;
  // Several entries may share the folder: an existing one is fine, and any
  // other failure shows up in the move itself.
  if (!subfolder.empty()) MakeDirectory(subfolder);
  return 0;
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
    std::string target;
    int error = PrepareTarget(*entry, folder, intoSubfolder, target);
    if (error == 0) error = RenameNoReplace(source, target);
    if (error != 0) {
      ++outcome.Failed;
      reporter.ReportFileError(FileErrorText(source, target, error));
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
      if (const int error = MakeDirectory(FolderPart(entry->TargetFolder)); error != 0) {
        ++outcome.Failed;
        reporter.ReportFileError(SystemErrorText(error));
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
      if (const int error = RenameNoReplace(source, target); error != 0) {
        ++outcome.Failed;
        reporter.ReportFileError(FileErrorText(source, target, error));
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
