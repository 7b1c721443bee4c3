#include "cli/CliRun.h"

#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <optional>
#include <unordered_set>
#include <vector>

#include "cli/CliProgress.h"
#include "cli/CliReporter.h"
#include "cli/EditNames.h"
#include "cli/LineWriter.h"
#include "cli/PlanFile.h"
#include "engine/Placeholders.h"
#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/BatchTarget.h"
#include "files/ClashMarks.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "meta/BackgroundRead.h"
#include "meta/FactCache.h"
#include "persist/PersistError.h"
#include "persist/ProgramFolder.h"
#include "persist/SetFile.h"
#include "platform/FileExists.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro::cli {

namespace {

constexpr const char* kFolderCannotOpen = "Verzeichnis %s kann nicht geöffnet werden";
constexpr const char* kNothingToUndo = "in %s gibt es nichts rückgängig zu machen";
constexpr const char* kNothingToRedo = "in %s gibt es nichts wiederherzustellen";
constexpr const char* kNoSubfolders =
    "nur Verzeichnisse anlegen: der Set legt keine Unterverzeichnisse an (AutoVerzeichnis ist aus)";
constexpr const char* kCannotWriteOutput = "die Ausgabe kann nicht geschrieben werden";

void printError(std::FILE* err, const std::string& text) { std::fprintf(err, "velkaro-cli: %s\n", text.c_str()); }

// Another batch or undo holds the folder; nothing was done.
int busy(std::FILE* err) {
  printError(err, kBatchBusyText);
  return kExitUsage;
}

// The window lists an unreadable folder as empty; a script must hear of it.
std::optional<std::string> folderError(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return FormatPersistText(kFolderCannotOpen, folder) + ": " + SystemErrorText(errno);
  ::closedir(dir);
  return std::nullopt;
}

// The Set from --set, else the window's standard Set, else the start values.
// Only a standard Set that is not there at all means the start values; one
// that cannot be read is an error, as a --set would be. The rules beside the
// Set come with it, as the window has them.
std::optional<std::string> loadSet(const TCliOptions& options, const std::string& programFolder, TRenameSet& set,
                                   TMoreRules& more) {
  ResetSet(set);
  more = {};
  if (!options.SetFile && programFolder.empty()) return std::nullopt;
  TRenameSetTarget target(set, &more);
  try {
    if (options.SetFile) {
      LoadSet(*options.SetFile, target);
    } else {
      LoadSetIfPresent(programFolder + kStandardSetName, target);
    }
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
    const std::string name = list.At(row).CurrentName.str();
    for (const std::string& pattern : patterns) {
      if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) {
        list.SetChecked(row, true);
        break;
      }
    }
  }
}

// The word of a preview's mark.
TRowStatus statusOf(TClash clash) {
  switch (clash) {
    case TClash::None: return TRowStatus::Ok;
    case TClash::SameAsSource: return TRowStatus::Same;
    case TClash::Exists: return TRowStatus::Exists;
    case TClash::Duplicate: return TRowStatus::Duplicate;
    case TClash::NotAllowed: return TRowStatus::Outside;
    case TClash::EmptyName:
    case TClash::TooLong:
    case TClash::Slash:
    case TClash::NotAName: return TRowStatus::Invalid;
    case TClash::Denied: return TRowStatus::Denied;
  }
  return TRowStatus::Invalid;
}

// A row's status before the batch: its mark, except that a target that is the
// file's own place (an empty subfolder is the folder itself) changes nothing,
// whatever the spelling of the path.
TRowStatus foreseen(TClash clash, std::string_view name, std::string_view shown) {
  const TRowStatus status = statusOf(clash);
  return status == TRowStatus::Ok && name == shown ? TRowStatus::Same : status;
}
TRowStatus foreseen(TClash clash, std::string_view name, const TTargetPieces& shown) {
  const TRowStatus status = statusOf(clash);
  return status == TRowStatus::Ok && shown.Spell(name) ? TRowStatus::Same : status;
}

// One checked file of a batch, kept apart from the list: the batch renames
// and removes entries.
// Views only: a row of a million-file batch must not cost a path. The texts
// are the list's own (the batch renames an entry by pointing it at new bytes,
// never by changing the old ones) or those of the caller's moves.
struct TBatchRow {
  std::string_view Name;
  const TNameEntry* Entry = nullptr;  // to tell after a stop whether it was reached
  std::optional<TRowStatus> Known;    // known without the batch: not reached, or nothing to do
};

std::vector<TBatchRow> previewRows(const TEntryList& list) {
  std::vector<TBatchRow> rows;
  rows.reserve(std::size_t(list.FMarkCount()));
  for (const TNameEntry* entry : list.Entries()) {
    if (!entry->Checked) continue;
    rows.push_back({entry->CurrentName, entry, {}});
  }
  return rows;
}

// Where the rows go: paths of their own, or the paths the batch forms for
// their entries. The batch leaves an entry's new name and target folder as
// they are, so the path is formed again as it formed it.
struct TRowTargets {
  const std::vector<std::string_view>* Paths = nullptr;  // one per row; none: formed for the entry
  bool IntoSubfolder = false;
  void Append(const std::vector<TBatchRow>& rows, std::size_t row, const std::string& folder,
              std::string& target) const {
    if (Paths) {
      target.append((*Paths)[row]);
    } else if (rows[row].Entry) {
      BatchTargetParts(*rows[row].Entry, folder, IntoSubfolder).JoinInto(target);
    }
  }
};

// The start of the text a failed rename of a row reports.
std::string renamePrefix(const std::vector<TBatchRow>& rows, const TRowTargets& targets, const std::string& folder,
                         std::size_t row) {
  std::string prefix = folder;
  prefix.append(rows[row].Name).append(" -> \r\r");
  targets.Append(rows, row, folder, prefix);
  return prefix.append("\r\r");
}

int finishOutput(TLineWriter& writer, bool allFine, bool stopped, std::FILE* err) {
  if (!writer.Finish()) {
    printError(err, std::string(kCannotWriteOutput) + ": " + SystemErrorText(errno));
    return kExitUsage;
  }
  if (stopped) return kExitInterrupted;
  return allFine ? kExitDone : kExitRowsFailed;
}

// What became of the rows, for writeRows.
struct TBatchResult {
  const std::vector<TClash>* Marks = nullptr;  // the batch's own, one per row; none: no clash known
  const TCliReporter* Reporter = nullptr;      // none: a dry run
  bool Stopped = false;
  TRowTargets Targets;
};

// The lines of a dry run, or of a batch that ran: a row that failed says why,
// with the reason the marks foresaw when they did; after a stop the rows whose
// entry still carries its old name were not reached (a done move renames its
// entry or takes it out of the list). Failures that found no row go to err
// whole.
int writeRows(const std::vector<TBatchRow>& rows, const std::string& folder, const TBatchResult& result,
              const TEntryList& list, std::FILE* out, std::FILE* err) {
  std::unordered_set<const TNameEntry*> listed;
  if (result.Stopped) {
    listed.reserve(list.Count());
    for (const TNameEntry* entry : list.Entries()) listed.insert(entry);
  }
  const TCliReporter* reporter = result.Reporter;
  TLineWriter writer(out);
  bool allFine = !reporter || reporter->Unplaced().empty();
  std::string target;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const TBatchRow& r = rows[row];
    target.clear();
    result.Targets.Append(rows, row, folder, target);
    const std::string_view shown = RelativeTarget(folder, target);
    const TClash clash = result.Marks && row < result.Marks->size() ? (*result.Marks)[row] : TClash::None;
    const TRowStatus expected = foreseen(clash, r.Name, shown);
    const std::string* failure = reporter ? reporter->Failure(row) : nullptr;
    TRowStatus status = expected;
    if (failure) {
      if (IsFine(expected)) status = TRowStatus::Failed;
    } else if (r.Known) {
      status = *r.Known;
    } else if (result.Stopped && expected != TRowStatus::Same && listed.contains(r.Entry) &&
               r.Entry->CurrentName == r.Name) {
      status = TRowStatus::Cancelled;
    } else if (reporter) {
      status = expected == TRowStatus::Same ? TRowStatus::Same : TRowStatus::Ok;  // done
    }
    allFine = allFine && IsFine(status);
    writer.Line(r.Name, shown, status, failure ? std::string_view(*failure) : std::string_view());
  }
  if (reporter)
    for (const std::string& text : reporter->Unplaced()) printError(err, text);
  return finishOutput(writer, allFine, result.Stopped, err);
}

// A dry run of the preview writes straight from the list, with no copy of it.
int writePreview(const TEntryList& list, const std::string& folder, const TRenameSet& set, bool marks,
                 std::FILE* out, std::FILE* err) {
  TLineWriter writer(out);
  std::string target;
  TTargetPieces pieces;
  bool allFine = true;
  for (const TNameEntry* entry : list.Entries()) {
    if (!entry->Checked) continue;
    const TClash clash = marks ? entry->Clash : TClash::None;
    TRowStatus status;
    if (RelativeTargetPieces(folder, entry->TargetFolder, entry->NewName, set.AutoVerzeichnis, pieces)) {
      status = foreseen(clash, entry->CurrentName, pieces);
      writer.Line(entry->CurrentName, pieces, status);
    } else {
      target = BatchTarget(*entry, folder, set.AutoVerzeichnis);
      const std::string_view shown = RelativeTarget(folder, target);
      status = foreseen(clash, entry->CurrentName, shown);
      writer.Line(entry->CurrentName, shown, status);
    }
    allFine = allFine && IsFine(status);
  }
  return finishOutput(writer, allFine, false, err);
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

int runApply(const TCliOptions& options, TEntryList& list, const std::string& folder, const TRenameSet& set,
             TUndoJournal* journal, std::FILE* out, std::FILE* err) {
  if (options.DryRun) {
    MarkClashes(list, folder, set.AutoVerzeichnis);
    return writePreview(list, folder, set, true, out, err);
  }
  // The batch judges its moves itself and hands over its marks.
  const std::vector<TBatchRow> rows = previewRows(list);
  std::vector<TClash> marks;
  const TRowTargets targets{nullptr, set.AutoVerzeichnis};
  TCliReporter reporter(rows.size(), [&](std::size_t row) { return renamePrefix(rows, targets, folder, row); });
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err));
  // Nothing was done in the folder since the listing read it.
  const TApplyOutcome outcome =
      ApplyChanges(list, folder, set, reporter,
                   {.Progress = &progress, .Journal = journal, .Marks = &marks, .ListingTrust = TReadTrust::OwnRead});
  if (outcome.Busy) return busy(err);
  return writeRows(rows, folder, {&marks, &reporter, progress.Stopped(), targets}, list, out, err);
}

int runFoldersOnly(const TCliOptions& options, TEntryList& list, const std::string& folder, const TRenameSet& set,
                   TUndoJournal* journal, std::FILE* out, std::FILE* err) {
  // The window offers the button only when files go into subfolders.
  if (!set.AutoVerzeichnis) {
    printError(err, kNoSubfolders);
    return kExitUsage;
  }
  // The folders' own marks: what the command refuses, and what the system will.
  const std::vector<TClash> marks = MarkFolderClashes(list, folder);
  if (options.DryRun) return writePreview(list, folder, set, true, out, err);
  std::vector<TBatchRow> rows = previewRows(list);
  // A failed folder names no path; the command works through the checked
  // entries in list order, and its progress after each one moves the row on.
  TCliReporter reporter(rows.size(), {});
  reporter.SetCurrentRow(0);
  TRowCursor cursor(reporter);
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err), &cursor);
  if (CreateTargetFolders(list, set, reporter, {.Progress = &progress, .Journal = journal}).Busy) return busy(err);
  // Folders are made in row order, so the rows from the stop on were not reached.
  if (progress.Stopped())
    for (std::size_t row = progress.LastDone(); row < rows.size(); ++row)
      if (!reporter.Failure(row)) rows[row].Known = TRowStatus::Cancelled;
  return writeRows(rows, folder, {&marks, &reporter, false, {nullptr, set.AutoVerzeichnis}}, list, out, err);
}

int runSeries(const TCliOptions& options, TEntryList& list, const std::string& folder, TUndoJournal* journal,
              std::FILE* out, std::FILE* err) {
  std::vector<TSeriesRow> series;
  std::vector<std::string> names;
  for (TNameEntry* entry : list.CheckedEntries()) {
    series.push_back({entry->CurrentName.str(), {}, entry});
    names.push_back(entry->CurrentName.str());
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
  // Values from the files are read (on a few threads) only when the template
  // or the order asks for them.
  TSeriesContext context{nullptr, FolderNameOf(folder), options.ByDate};
  TFactCache cache;
  std::optional<TBackgroundRead> facts;
  if (SeriesReadsFiles(options.SeriesTemplate, options.ByDate)) {
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(folder + name);
    facts.emplace(cache, std::move(paths));
    facts->Wait();
    context.Facts = &*facts;
  }
  std::vector<std::string> newNames = ApplyTemplate(options.SeriesTemplate, start, names, context).Names;
  std::vector<TPlannedMove> moves;
  moves.reserve(series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    series[i].NewName = std::move(newNames[i]);
    moves.push_back({folder + series[i].OldName, folder + series[i].NewName});
  }
  std::vector<TBatchRow> rows;
  std::vector<std::string_view> paths;
  rows.reserve(series.size());
  paths.reserve(series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    rows.push_back({series[i].OldName, series[i].Entry, {}});
    paths.push_back(moves[i].Target);
  }
  const TRowTargets targets{&paths};
  if (options.DryRun) {
    // The series dialog's rows carry the same marks as the main list.
    const TClashAnalysis analysis = AnalyseMoves(moves, folder);
    return writeRows(rows, folder, {&analysis.Marks, nullptr, false, targets}, list, out, err);
  }
  std::vector<TClash> marks;
  TCliReporter reporter(rows.size(), [&](std::size_t row) { return renamePrefix(rows, targets, folder, row); });
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err));
  const TApplyOutcome outcome =
      ApplySeries(series, list, folder, reporter,
                  {.Progress = &progress, .Journal = journal, .Marks = &marks, .ListingTrust = TReadTrust::OwnRead});
  if (outcome.Busy) return busy(err);
  return writeRows(rows, folder, {&marks, &reporter, progress.Stopped(), targets}, list, out, err);
}

// Takes back the folder's last batch (or makes the last undo again). One line
// per move, in the order they are made: where the file is now, where it goes.
int runUndo(const TCliOptions& options, const std::string& programFolder, const std::string& folder,
            std::FILE* out, std::FILE* err) {
  const bool redo = options.Mode == TCliMode::Redo;
  // Read once: the lines shown and the moves made come from the same read.
  TUndoRead read = programFolder.empty() ? TUndoRead{} : ReadUndo(programFolder, folder, redo);
  const TUndoPreview preview = PreviewUndo(read, folder);
  if (!preview.Problem.empty()) {
    printError(err, preview.Problem);
    return kExitUsage;
  }
  if (!preview.Found) {
    printError(err, FormatPersistText(redo ? kNothingToRedo : kNothingToUndo, options.Folder));
    return kExitUsage;
  }
  std::vector<TBatchRow> rows;
  std::vector<std::string_view> paths;
  for (const TUndoMove& move : preview.Moves) {
    TBatchRow& row = rows.emplace_back(TBatchRow{RelativeTarget(folder, move.From), nullptr, {}});
    paths.push_back(move.To);
    if (!move.Needed) row.Known = TRowStatus::Same;
  }
  const TRowTargets targets{&paths};
  const TEntryList noList;
  if (options.DryRun) return writeRows(rows, folder, {nullptr, nullptr, false, targets}, noList, out, err);
  TCliReporter reporter(rows.size(), [&](std::size_t row) {
    return preview.Moves[row].From + " -> \r\r" + preview.Moves[row].To + "\r\r";
  });
  TInterruptGuard interrupt;
  TCliProgress progress(ProgressStream(err));
  const TBatchHooks hooks{.Progress = &progress};
  const TApplyOutcome outcome = RunUndo(programFolder, folder, std::move(read), reporter, hooks);
  if (outcome.Busy) return busy(err);
  // Moves are made in row order, so the rows from the stop on were not reached.
  if (progress.Stopped())
    for (std::size_t row = progress.LastDone(); row < rows.size(); ++row)
      if (!reporter.Failure(row)) rows[row].Known = TRowStatus::Cancelled;
  return writeRows(rows, folder, {nullptr, &reporter, false, targets}, noList, out, err);
}

// --save-set: the Set the command line composed, as the window saves it.
int saveSet(const std::string& path, const TRenameSet& set, const TMoreRules& more, std::FILE* err) {
  try {
    SaveSet(path, set, more);
  } catch (const EPersistError& e) {
    printError(err, e.what());
    return kExitUsage;
  }
  return kExitDone;
}

}  // namespace

int RunCli(const TCliOptions& options, const std::string& programFolder, TEntryList& list, std::FILE* out,
           std::FILE* err) {
  // Spelled as the window spells the folder it lists: the journal of the
  // last batch is found by it.
  const std::string folder = IncludeTrailingDelimiter(AbsoluteFolder(options.Folder));
  if (options.Mode == TCliMode::Undo || options.Mode == TCliMode::Redo)
    return runUndo(options, programFolder, folder, out, err);
  TRenameSet set;
  TMoreRules more;
  bool naturalOrder = false;
  if (options.Mode != TCliMode::Series && options.Mode != TCliMode::Plan) {
    if (const std::optional<std::string> error = loadSet(options, programFolder, set, more)) {
      printError(err, *error);
      return kExitUsage;
    }
    TRuleTarget rules{set, more, naturalOrder};
    if (const std::string error = ApplyRuleChoices(options.Rules, rules); !error.empty()) {
      printError(err, error);
      return kExitUsage;
    }
  }
  if (options.Mode == TCliMode::SaveSet) return saveSet(options.SaveSetFile, set, more, err);
  list.SetMoreRules(std::move(more));
  list.SetNaturalOrder(naturalOrder);
  // A plan that cannot be read leaves everything as it is, the folder included.
  TPlan plan;
  if (options.Mode == TCliMode::Plan) plan = ReadPlan(options.PlanFile);
  if (!plan.Error.empty()) {
    printError(err, plan.Error);
    return kExitUsage;
  }
  if (const std::optional<std::string> error = folderError(options.Folder)) {
    printError(err, *error);
    return kExitUsage;
  }

  // A batch on disk can be taken back, by either program; the journals live
  // beside the window's files.
  std::optional<TUndoJournal> journal;
  if (!options.DryRun && !programFolder.empty() && CreateProgramFilesFolder(programFolder))
    journal.emplace(programFolder, folder);
  TUndoJournal* const journalHook = journal ? &*journal : nullptr;

  // A cycle a killed batch left half way goes back before the listing, so no
  // file of it stays hidden; a dry run changes nothing.
  if (journal) RepairInterruptedBatch(programFolder, folder);
  list.ScanFolder(folder, nullptr, !options.DryRun);
  // The list sorts again only after a batch, when the batch's own tables are gone.
  list.ReleaseSortMemory();
  checkFiles(list, options.Only);
  if (options.Mode == TCliMode::Series) return runSeries(options, list, folder, journalHook, out, err);
  const TBatchRunner batch = [&](bool dryRun, const TRenameSet& namedSet) {
    TCliOptions run = options;
    run.DryRun = dryRun;
    return runApply(run, list, folder, namedSet, journalHook, out, err);
  };
  if (options.Mode == TCliMode::Plan)
    return RunPlacedPlan(PlacePlan(list, folder, plan.Lines), options.DryRun, batch, out);
  // The editor starts from the preview when the line asked for rules.
  const bool fromPreview = options.SetFile || !options.Rules.empty();
  if (options.Mode == TCliMode::Edit && !fromPreview) return RunEdit(options, set, false, list, folder, batch, out, err);

  list.BuildPreview(set, folder);
  if (options.Mode == TCliMode::Edit) return RunEdit(options, set, true, list, folder, batch, out, err);
  if (options.Mode == TCliMode::FoldersOnly) return runFoldersOnly(options, list, folder, set, journalHook, out, err);
  return runApply(options, list, folder, set, journalHook, out, err);
}

}  // namespace velkaro::cli
