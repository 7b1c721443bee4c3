#include "files/ApplyChanges.h"

#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "files/BatchTarget.h"
#include "files/ClashMarks.h"
#include "files/MoveBatch.h"
#include "files/UndoJournal.h"
#include "kit/TextStore.h"
#include "platform/FileOps.h"
#include "platform/FolderLock.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"
#include "platform/SystemError.h"

namespace velkaro {

namespace {

// Whether a path spells its place one way only: no "//" and no element that
// starts with "." (".", "..", or a hidden name, which only normalising tells
// apart). The path's first `plainUpTo` bytes are known to be plain.
bool Plain(std::string_view path, std::size_t plainUpTo) {
  for (auto slash = path.find('/', plainUpTo); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
    if (slash + 1 < path.size() && (path[slash + 1] == '/' || path[slash + 1] == '.')) return false;
  }
  return true;
}

// The chosen folder, checked once for the Plain test of every path in it.
struct TPlainFolder {
  explicit TPlainFolder(const std::string& folder)
      : Folder(folder), Known(Plain(folder, 0) ? folder.size() - 1 : 0) {}  // its closing "/" may start a "//"
  std::size_t KnownPlain(std::string_view path) const { return path.starts_with(Folder) ? Known : 0; }
  const std::string& Folder;
  std::size_t Known;
};

// Whether a move "succeeded" without moving anything: its target names its
// source, "//" and "./" aside. Such an entry is neither done nor taken out of
// the list (a row checked after the preview still shows its own name).
bool NothingMoved(const TMoveView& move, const TPlainFolder& folder) {
  if (move.Source == move.Target) return true;
  // Only "//", "." or ".." elements spell one place two ways; most paths have
  // none, and normalising every one would cost more than its rename.
  if (Plain(move.Source, folder.KnownPlain(move.Source)) && Plain(move.Target, folder.KnownPlain(move.Target)))
    return false;
  return std::filesystem::path(move.Source).lexically_normal() == std::filesystem::path(move.Target).lexically_normal();
}

// The moves of a batch, their paths kept in bulk.
struct TBatchMoves {
  TTextStore Paths;
  std::vector<TMoveView> Moves;
  void Add(std::string_view folder, std::string_view source, const TBatchTargetParts& target) {
    const std::string_view from = Paths.Keep(folder, source);
    const std::string_view to =
        target.Delimit ? Paths.Keep(target.Join()) : Paths.Keep(target.Folder, target.Name);
    Moves.push_back({from, to});
  }
};

// Makes the folder part of an entry's TargetFolder, which must be one name
// right in folder, through the folder opened once (disk). The text to report
// when it was not made, else empty: the system's text alone, or, for our own
// refusal, the folder and the reason (there is no system text to say which
// row it was).
std::string MakeFolderInside(const TMoveFolder& disk, const std::string& folder, std::string_view targetFolder) {
  const std::string made = ContainingFolder(targetFolder);
  if (const TClash mark = JudgeFolderToMake(folder, targetFolder); IsRefused(mark))
    return made + "\r\r" + RefusalText(mark);
  if (const int error = disk.MakeDirectory(made); error != 0) return SystemErrorText(error);
  return {};
}

// Asks the progress hook after an entry; false (and the outcome marked) when
// the user stopped the batch.
bool GoOn(const TBatchHooks& hooks, std::size_t total, TApplyOutcome& outcome) {
  if (!hooks.Progress || hooks.Progress->Continue(outcome.Done + outcome.Failed, total)) return true;
  outcome.Cancelled = outcome.Done + outcome.Failed < total;
  return !outcome.Cancelled;
}

// The folders "nur Verzeichnisse anlegen" will make, as planned steps: each
// one once, and only those not there yet (undo must never remove a folder
// that was there before). Returns each entry's step, or kNoRow.
std::vector<std::size_t> PlanFolders(const std::vector<TNameEntry*>& entries, std::vector<TJournalStep>& plan) {
  std::vector<std::size_t> stepOf(entries.size(), kNoRow);
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string folder = ContainingFolder(entries[i]->TargetFolder);
    if (folder.empty() || !seen.insert(folder).second || PathTaken(folder)) continue;
    stepOf[i] = plan.size();
    plan.push_back({TJournalStep::Folder, {}, std::move(folder), {}, {}});
  }
  return stepOf;
}

// The first planned step of the entries from `from` on; `end` when none has one.
std::size_t NextStep(const std::vector<std::size_t>& stepOf, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < stepOf.size(); ++i) {
    if (stepOf[i] != kNoRow) return stepOf[i];
  }
  return end;
}

}  // namespace

TApplyOutcome ApplyChanges(TEntryList& list, const std::string& currentFolder, const TRenameSet& set,
                           IFileErrorReporter& reporter, TBatchHooks hooks) {
  const std::string folder = IncludeTrailingDelimiter(currentFolder);
  const bool intoSubfolder = set.AutoVerzeichnis;
  const bool removeDone = set.AutoDel || set.AutoVerzeichnis;
  TApplyOutcome outcome;
  const TFolderLock lock(folder);
  if (!lock.Held()) {
    outcome.Busy = true;
    return outcome;
  }
  TEntryListBatch batch(list);
  // Fixed now: the renames below re-sort the list and removals shrink it.
  const std::vector<TNameEntry*> entries = list.CheckedEntries();
  TBatchMoves batchMoves;
  std::vector<TMoveView>& moves = batchMoves.Moves;
  moves.reserve(entries.size());
  for (const TNameEntry* entry : entries)
    batchMoves.Add(folder, entry->CurrentName, BatchTargetParts(*entry, folder, intoSubfolder));
  const TPlainFolder plainFolder(folder);
  const TMoveBatchInput input{moves, folder, intoSubfolder, list.FolderSnapshot()};
  const bool finished = RunMoveBatch(input, reporter, hooks, [&](std::size_t row, bool moved) {
    TNameEntry& entry = *entries[row];
    if (!moved) {
      ++outcome.Failed;
    } else if (NothingMoved(moves[row], plainFolder)) {
      ++outcome.Unmoved;
    } else {
      ++outcome.Done;
      if (removeDone) {
        list.RemoveEntry(entry);
      } else {
        list.SetCurrentName(entry, entry.NewName);
      }
    }
  });
  outcome.Cancelled = !finished;
  return outcome;
}

TApplyOutcome CreateTargetFolders(TEntryList& list, const TRenameSet& set, IFileErrorReporter& reporter,
                                  TBatchHooks hooks) {
  const bool removeDone = set.AutoDel;
  TApplyOutcome outcome;
  const TFolderLock lock(list.FFolder());
  if (!lock.Held()) {
    outcome.Busy = true;
    return outcome;
  }
  {
    TEntryListBatch batch(list);
    const std::vector<TNameEntry*> entries = list.CheckedEntries();
    std::vector<TJournalStep> plan;
    const std::vector<std::size_t> stepOf = PlanFolders(entries, plan);
    TUndoJournal* journal = hooks.Journal && hooks.Journal->Begin(plan) ? hooks.Journal : nullptr;
    const TMoveFolder disk(list.FFolder());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      TNameEntry* entry = entries[i];
      const std::string folder = ContainingFolder(entry->TargetFolder);
      if (const std::string problem = MakeFolderInside(disk, list.FFolder(), entry->TargetFolder); !problem.empty()) {
        ++outcome.Failed;
        if (journal && stepOf[i] != kNoRow) journal->Skip(stepOf[i]);
        reporter.ReportFileError(problem);
      } else {
        ++outcome.Done;
        if (journal && stepOf[i] != kNoRow) journal->Done(stepOf[i]);
        if (journal && stepOf[i] == kNoRow) journal->Extra({TJournalStep::Folder, {}, folder, {}, {}});
        if (removeDone) list.RemoveEntry(*entry);
      }
      if (!GoOn(hooks, entries.size(), outcome)) {
        if (journal) journal->CutFrom(NextStep(stepOf, i + 1, plan.size()));
        break;
      }
    }
    if (journal) journal->Finish();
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
    for (const TNameEntry* entry : list.Entries()) listed.insert(entry);
  }
  TBatchMoves batchMoves;
  std::vector<TMoveView>& moves = batchMoves.Moves;
  moves.reserve(rows.size());
  for (const TSeriesRow& row : rows) batchMoves.Add(folder, row.OldName, {folder, false, row.NewName});
  const TPlainFolder plainFolder(folder);
  TApplyOutcome outcome;
  const TFolderLock lock(folder);
  if (!lock.Held()) {
    outcome.Busy = true;
    return outcome;
  }
  {
    TEntryListBatch batch(list);
    const TMoveBatchInput input{moves, folder, false, list.FolderSnapshot()};
    const bool finished = RunMoveBatch(input, reporter, hooks, [&](std::size_t index, bool moved) {
      const TSeriesRow& row = rows[index];
      if (!moved) {
        ++outcome.Failed;
        return;
      }
      if (NothingMoved(moves[index], plainFolder)) {
        ++outcome.Unmoved;
        return;
      }
      ++outcome.Done;
      if (row.Entry && listed.contains(row.Entry) && row.Entry->CurrentName == row.OldName) {
        list.SetCurrentName(*row.Entry, row.NewName);
      }
    });
    outcome.Cancelled = !finished;
  }
  reporter.SetSilenced(false);
  return outcome;
}

}  // namespace velkaro
