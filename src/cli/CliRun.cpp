#include "cli/CliRun.h"

#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <optional>
#include <unordered_set>
#include <vector>

#include "cli/CliProgress.h"
#include "cli/CliReporter.h"
#include "cli/CliRows.h"
#include "engine/NamePipeline.h"
#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"
#include "persist/PersistError.h"
#include "persist/ProgramFolder.h"
#include "persist/SetFile.h"
#include "platform/FileExists.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro::cli {

namespace {

constexpr const char* kFolderCannotOpen = "Verzeichnis %s kann nicht geöffnet werden";
constexpr const char* kNoUndoYet = "Rückgängig machen gibt es noch nicht: der letzte Stapel in %s bleibt, wie er ist";
constexpr const char* kNoSubfolders =
    "nur Verzeichnisse anlegen: der Set legt keine Unterverzeichnisse an (AutoVerzeichnis ist aus)";

void printError(std::FILE* err, const std::string& text) { std::fprintf(err, "velkaro-cli: %s\n", text.c_str()); }

// The window lists an unreadable folder as empty; a script must hear of it.
std::optional<std::string> folderError(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return FormatPersistText(kFolderCannotOpen, folder) + ": " + SystemErrorText(errno);
  ::closedir(dir);
  return std::nullopt;
}

// The Set from --set, else the window's default Set, else the start values.
std::optional<std::string> loadSet(const TCliOptions& options, const std::string& programFolder, TRenameSet& set) {
  ResetSet(set);
  std::string path;
  if (options.SetFile) {
    path = *options.SetFile;
  } else if (!programFolder.empty() && FileExists(programFolder + kStandardSetName)) {
    path = programFolder + kStandardSetName;
  } else {
    return std::nullopt;
  }
  TRenameSetTarget target(set);
  try {
    LoadSet(path, target);
  } catch (const EPersistError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Every listed file, or those whose name matches one of the patterns.
void checkFiles(TEntryList& list, const std::vector<std::string>& patterns) {
  TEntryListBatch batch(list);
  if (patterns.empty()) {
    list.CheckAll();
    return;
  }
  for (std::size_t row = 0; row < list.Count(); ++row) {
    const std::string& name = list.At(row).CurrentName;
    for (const std::string& pattern : patterns) {
      if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) {
        list.SetChecked(row, true);
        break;
      }
    }
  }
}

// The target path ApplyChanges forms for an entry.
std::string applyTarget(const TNameEntry& entry, const std::string& folder, const TRenameSet& set) {
  if (!set.AutoVerzeichnis) return folder + entry.NewName;
  return IncludeTrailingDelimiter(entry.TargetFolder) + entry.NewName;
}

// The start of the text a failed rename of a row reports.
std::string renamePrefix(const TCliRows& rows, const std::string& folder, std::size_t row) {
  return folder + rows.Name(row) + " -> \r\r" + rows.Target(row) + "\r\r";
}

// Files the failures of a batch that names no paths under the entry in hand.
class TRowCursor final : public IBatchProgress {
 public:
  explicit TRowCursor(TCliReporter& reporter) : reporter_(reporter) {}
  bool Continue(std::size_t done, std::size_t) override {
    reporter_.SetCurrentRow(done);
    return true;
  }

 private:
  TCliReporter& reporter_;
};

// Hands each row its failure; true when every failure found its row.
bool fileFailures(TCliRows& rows, const TCliReporter& reporter, std::FILE* err) {
  for (std::size_t row = 0; row < rows.Count(); ++row)
    if (const std::string* text = reporter.Failure(row)) rows.SetFailed(row, *text);
  for (const std::string& text : reporter.Unplaced()) printError(err, text);
  return reporter.Unplaced().empty();
}

int finish(const TCliRows& rows, bool allPlaced, std::FILE* out, std::FILE* err, bool stopped = false) {
  if (!rows.Write(out)) {
    printError(err, "die Ausgabe kann nicht geschrieben werden: " + SystemErrorText(errno));
    return kExitUsage;
  }
  if (stopped) return kExitInterrupted;
  return rows.AllFine() && allPlaced ? kExitDone : kExitRowsFailed;
}

// After a stop: the rows whose entry is still listed under its old name were
// not reached (a done move renames its entry or takes it out of the list).
void markNotReached(TCliRows& rows, const std::vector<const TNameEntry*>& rowEntries, const TEntryList& list) {
  std::unordered_set<const TNameEntry*> listed;
  listed.reserve(list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) listed.insert(&list.At(i));
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    if (rows.Status(row) != TRowStatus::Ok) continue;
    const TNameEntry* entry = rowEntries[row];
    if (listed.contains(entry) && entry->CurrentName == rows.Name(row)) rows.SetCancelled(row);
  }
}

TCliRows previewRows(const TEntryList& list, const std::string& folder, const TRenameSet& set,
                     std::vector<const TNameEntry*>* rowEntries = nullptr) {
  TCliRows rows(folder);
  rows.Reserve(std::size_t(list.FMarkCount()));
  for (const auto& entry : list.Entries()) {
    if (!entry->Checked) continue;
    rows.Add(entry->CurrentName, applyTarget(*entry, folder, set));
    if (rowEntries) rowEntries->push_back(&*entry);
  }
  return rows;
}

int runApply(const TCliOptions& options, TEntryList& list, const std::string& folder, const TRenameSet& set,
             std::FILE* out, std::FILE* err) {
  std::vector<const TNameEntry*> rowEntries;
  TCliRows rows = previewRows(list, folder, set, &rowEntries);
  if (options.DryRun) return finish(rows, true, out, err);
  TCliReporter reporter(rows.Count(), [&](std::size_t row) { return renamePrefix(rows, folder, row); });
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err));
  ApplyChanges(list, folder, set, reporter, {.Progress = &progress});
  const bool placed = fileFailures(rows, reporter, err);
  if (progress.Stopped()) markNotReached(rows, rowEntries, list);
  return finish(rows, placed, out, err, progress.Stopped());
}

int runFoldersOnly(const TCliOptions& options, TEntryList& list, const std::string& folder, const TRenameSet& set,
                   std::FILE* out, std::FILE* err) {
  // The window offers the button only when files go into subfolders.
  if (!set.AutoVerzeichnis) {
    printError(err, kNoSubfolders);
    return kExitUsage;
  }
  TCliRows rows = previewRows(list, folder, set);
  if (options.DryRun) return finish(rows, true, out, err);
  // A failed folder names no path; the command works through the checked
  // entries in list order, and its progress after each one moves the row on.
  TCliReporter reporter(rows.Count(), {});
  reporter.SetCurrentRow(0);
  TRowCursor cursor(reporter);
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err), &cursor);
  CreateTargetFolders(list, set, reporter, {.Progress = &progress});
  const bool placed = fileFailures(rows, reporter, err);
  // Folders are made in row order, so the rows from the stop on were not reached.
  if (progress.Stopped())
    for (std::size_t row = progress.LastDone(); row < rows.Count(); ++row)
      if (rows.Status(row) == TRowStatus::Ok) rows.SetCancelled(row);
  return finish(rows, placed, out, err, progress.Stopped());
}

int runSeries(const TCliOptions& options, TEntryList& list, const std::string& folder, std::FILE* out,
              std::FILE* err) {
  std::vector<TSeriesRow> series;
  std::vector<std::string> names;
  for (TNameEntry* entry : list.CheckedEntries()) {
    series.push_back({entry->CurrentName, {}, entry});
    names.push_back(entry->CurrentName);
  }
  std::int32_t start = 1;
  if (options.Start) {
    start = *options.Start;
  } else if (!names.empty()) {
    // What the series dialog proposes from the first name.
    const TTemplateProposal proposal = InitTemplate(names.front());
    if (!proposal.Error.empty()) {
      printError(err, proposal.Error);
      return kExitUsage;
    }
    start = proposal.Start;
  }
  std::vector<std::string> newNames = ApplyTemplate(options.SeriesTemplate, start, names);
  TCliRows rows(folder);
  rows.Reserve(series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    series[i].NewName = std::move(newNames[i]);
    rows.Add(series[i].OldName, folder + series[i].NewName);
  }
  if (options.DryRun) return finish(rows, true, out, err);
  TCliReporter reporter(rows.Count(), [&](std::size_t row) { return renamePrefix(rows, folder, row); });
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err));
  ApplySeries(series, list, folder, reporter, {.Progress = &progress});
  const bool placed = fileFailures(rows, reporter, err);
  if (progress.Stopped()) {
    std::vector<const TNameEntry*> rowEntries;
    for (const TSeriesRow& row : series) rowEntries.push_back(row.Entry);
    markNotReached(rows, rowEntries, list);
  }
  return finish(rows, placed, out, err, progress.Stopped());
}

}  // namespace

int RunCli(const TCliOptions& options, const std::string& programFolder, std::FILE* out, std::FILE* err) {
  const std::string folder = IncludeTrailingDelimiter(options.Folder);
  if (options.Mode == TCliMode::Undo) {
    printError(err, FormatPersistText(kNoUndoYet, options.Folder));
    return kExitUsage;
  }
  TRenameSet set;
  if (options.Mode != TCliMode::Series) {
    if (const std::optional<std::string> error = loadSet(options, programFolder, set)) {
      printError(err, *error);
      return kExitUsage;
    }
  }
  if (const std::optional<std::string> error = folderError(options.Folder)) {
    printError(err, *error);
    return kExitUsage;
  }

  TEntryList list;
  list.ScanFolder(folder);
  checkFiles(list, options.Only);
  if (options.Mode == TCliMode::Series) return runSeries(options, list, folder, out, err);

  list.BuildPreview(set, folder);
  if (options.Mode == TCliMode::FoldersOnly) return runFoldersOnly(options, list, folder, set, out, err);
  return runApply(options, list, folder, set, out, err);
}

}  // namespace velkaro::cli
