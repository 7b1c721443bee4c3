#include "files/ApplyChanges.h"

#include <unordered_set>

#include "files/FileErrorText.h"
#include "files/FolderPart.h"
#include "platform/FileOps.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro {

namespace {

std::string PrepareTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder) {
  if (!intoSubfolder) return folder + entry.NewName;
  std::string target = IncludeTrailingDelimiter(entry.TargetFolder) + entry.NewName;
  // Several entries may share the folder: an existing one is fine, and any
  // other failure shows up in the move itself.
  const std::string subfolder = FolderPart(target);
  if (!subfolder.empty()) MakeDirectory(subfolder);
  return target;
}

}  // namespace

TApplyOutcome ApplyChanges(TEntryList& list, const std::string& currentFolder, const TRenameSet& set,
                           IFileErrorReporter& reporter) {
  const std::string folder = IncludeTrailingDelimiter(currentFolder);
  const bool intoSubfolder = set.AutoVerzeichnis;
  const bool removeDone = set.AutoDel || set.AutoVerzeichnis;
  TApplyOutcome outcome;
  TEntryListBatch batch(list);
  // Fixed now: the renames below re-sort the list and removals shrink it.
  for (TNameEntry* entry : list.CheckedEntries()) {
    const std::string source = folder + entry->CurrentName;
    const std::string target = PrepareTarget(*entry, folder, intoSubfolder);
    if (const int error = RenameNoReplace(source, target); error != 0) {
      ++outcome.Failed;
      reporter.ReportFileError(FileErrorText(source, target, error));
      continue;
    }
    ++outcome.Done;
    if (removeDone) {
      list.RemoveEntry(*entry);
    } else {
      list.SetCurrentName(*entry, entry->NewName);
    }
  }
  return outcome;
}

TApplyOutcome CreateTargetFolders(TEntryList& list, const TRenameSet& set, IFileErrorReporter& reporter) {
  const bool removeDone = set.AutoDel;
  TApplyOutcome outcome;
  {
    TEntryListBatch batch(list);
    for (TNameEntry* entry : list.CheckedEntries()) {
      if (const int error = MakeDirectory(FolderPart(entry->TargetFolder)); error != 0) {
        ++outcome.Failed;
        reporter.ReportFileError(SystemErrorText(error));
        continue;
      }
      ++outcome.Done;
      if (removeDone) list.RemoveEntry(*entry);
    }
  }
  reporter.SetSilenced(false);
  return outcome;
}

TApplyOutcome ApplySeries(const std::vector<TSeriesRow>& rows, TEntryList& list, const std::string& currentFolder,
                          IFileErrorReporter& reporter) {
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
        continue;
      }
      ++outcome.Done;
      if (row.Entry && listed.contains(row.Entry) && row.Entry->CurrentName == row.OldName) {
        list.SetCurrentName(*row.Entry, row.NewName);
      }
    }
  }
  reporter.SetSilenced(false);
  return outcome;
}

}  // namespace velkaro
