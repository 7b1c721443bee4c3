#include "files/UndoBatch.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>

#include "files/FileErrorText.h"
#include "files/MoveBatch.h"
#include "files/UndoHistory.h"
#include "files/UndoJournal.h"
#include "platform/FileOps.h"
#include "platform/FolderLock.h"
#include "platform/FolderSnapshot.h"
#include "platform/Path.h"
#include "platform/RenameRecovery.h"

namespace velkaro {

namespace {

constexpr const char* kUnproven = "Es lässt sich nicht sicher feststellen, welche Datei hier liegt; nichts wurde bewegt";
constexpr const char* kGone = "Die Datei ist nicht mehr da, wo der Stapel sie hingelegt hat";

// Where a step's file is now, as far as can be proven.
enum class TWhere { AtTo, AtFrom, Unproven, Gone };

// One journal of the history, read and judged against the disk.
class TJournalRun {
 public:
  TJournalRun(const std::string& folder, const TJournalContent& content)
      : journal_(content), disk_(folder), inFlight_(findInFlight()) {}

  const TJournalContent& Journal() const { return journal_; }
  const TMoveFolder& Disk() const { return disk_; }

  TWhere Where(std::size_t i) const {
    const TJournalStep& step = journal_.Steps[i];
    if (step.Kind == TJournalStep::Folder) return PathTaken(step.To) ? TWhere::AtTo : TWhere::AtFrom;
    if (journal_.StableInodes && step.File.Known()) return byIdentity(step);
    // Without an identity the journal's own lines tell, except for a step a
    // killed process may have made without saying so.
    switch (journal_.States[i]) {
      case TStepState::Done: return TWhere::AtTo;
      case TStepState::Skipped:
      case TStepState::Undone: return TWhere::AtFrom;
      case TStepState::Pending:
        if (journal_.StableInodes) return byNames(step);  // the batch writes no line per step there
        return i == inFlight_ ? byListing(step) : TWhere::AtFrom;
    }
    return TWhere::Unproven;
  }

  // A preview makes no move: it notes where each step would have put its
  // files, so that the steps after it are judged as the run will find them.
  void Pretend(const TJournalStep& step, bool redo) const {
    if (step.Kind == TJournalStep::Folder) return;
    const TFileIdentity from = identityAt(step.From), to = identityAt(step.To);
    if (step.Kind == TJournalStep::Exchange) {
      overlay_[step.From] = to;
      overlay_[step.To] = from;
    } else if (redo) {
      overlay_[step.To] = from;
      overlay_[step.From] = {};
    } else {
      overlay_[step.From] = to;
      overlay_[step.To] = {};
    }
  }

  // Whether a failed move turns out to have happened already (a killed undo
  // or redo made it but did not live to say so): then there is nothing to do.
  bool AlreadyThere(const std::string& from, const std::string& to) const {
    return !journal_.StableInodes && EntryListed(to) && !EntryListed(from);
  }

 private:
  TFileIdentity identityAt(const std::string& path) const {
    const auto pretended = overlay_.find(path);
    return pretended != overlay_.end() ? pretended->second : disk_.Identity(path);
  }

  TWhere byIdentity(const TJournalStep& step) const {
    const TFileIdentity atFrom = identityAt(step.From), atTo = identityAt(step.To);
    if (step.Kind == TJournalStep::Exchange) {
      if (atFrom == step.Other && atTo == step.File) return TWhere::AtTo;
      if (atFrom == step.File && atTo == step.Other) return TWhere::AtFrom;
      return TWhere::Gone;
    }
    if (atTo == step.File) return TWhere::AtTo;
    if (atFrom == step.File) return TWhere::AtFrom;
    return TWhere::Gone;
  }

  // A step the batch saw no need to know its file for: nothing else of the
  // batch goes to or from its names, so exactly one of them holds the file.
  TWhere byNames(const TJournalStep& step) const {
    const bool from = identityAt(step.From).Known(), to = identityAt(step.To).Known();
    if (to && !from) return TWhere::AtTo;
    if (from && !to) return TWhere::AtFrom;
    return TWhere::Unproven;
  }

  // Exactly one of the two spellings is an entry of its folder.
  static TWhere byListing(const TJournalStep& step) {
    const bool from = EntryListed(step.From), to = EntryListed(step.To);
    if (to && !from) return TWhere::AtTo;
    if (from && !to) return TWhere::AtFrom;
    return TWhere::Unproven;
  }

  // The batch writes a line after each step of its plan, in order: the step
  // after the last one it wrote may have happened unannounced.
  std::size_t findInFlight() const {
    std::size_t next = 0;
    for (std::size_t i = 0; i < journal_.States.size(); ++i)
      if (journal_.States[i] != TStepState::Pending) next = i + 1;
    while (next < journal_.States.size() && journal_.States[next] != TStepState::Pending) ++next;
    return next;
  }

  const TJournalContent& journal_;
  const TMoveFolder disk_;
  std::size_t inFlight_;
  mutable std::unordered_map<std::string, TFileIdentity> overlay_;
};

// What a preview row of a step is: a move, or an exchange as two moves.
void AddMoves(const TJournalStep& step, bool forward, bool needed, std::vector<TUndoMove>& moves) {
  if (step.Kind == TJournalStep::Folder) return;
  if (forward) {
    moves.push_back({step.From, step.To, needed});
    if (step.Kind == TJournalStep::Exchange) moves.push_back({step.To, step.From, needed});
  } else {
    moves.push_back({step.To, step.From, needed});
    if (step.Kind == TJournalStep::Exchange) moves.push_back({step.From, step.To, needed});
  }
}

// The steps an undo takes back (newest first) or a redo makes again (oldest
// first).
std::vector<std::size_t> StepsToRun(const TJournalContent& journal, bool redo) {
  std::vector<std::size_t> steps;
  const std::size_t n = journal.Steps.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = redo ? k : n - 1 - k;
    const TStepState state = journal.States[i];
    if (redo ? state != TStepState::Undone : state == TStepState::Skipped || state == TStepState::Undone) continue;
    steps.push_back(i);
  }
  return steps;
}

// A step a killed batch never announced whose file is at neither of its
// names: the file is still further back on its way (a cycle the batch never
// reached), so there is nothing to take back.
bool Unreached(TStepState state, TWhere where) { return state == TStepState::Pending && where == TWhere::Gone; }

std::size_t MovesOf(const TJournalStep& step) {
  return step.Kind == TJournalStep::Exchange ? 2 : step.Kind == TJournalStep::Move ? 1 : 0;
}

// The journal file's version as it stands, to tell a journal changed since
// it was read.
std::optional<TUndoRead::TVersion> VersionOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return TUndoRead::TVersion{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                             std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Whether the read is still what the next undo (or redo) would read: the
// same journal, unchanged since.
bool StillCurrent(const TUndoRead& read, const std::string& journalFolder, const std::string& folder) {
  const std::vector<THistoryEntry> history = ReadHistory(journalFolder, folder);
  const std::optional<THistoryEntry> entry = read.Redo ? RedoCandidate(history) : UndoCandidate(history);
  if (!entry || !read.Entry) return !entry && !read.Entry;
  if (entry->Path != read.Entry->Path) return false;
  const std::optional<TUndoRead::TVersion> now = VersionOf(entry->Path);
  return now && *now == read.Version;
}

// Carries out one step of an undo (or a redo); 0 or the errno.
int MakeStep(const TJournalRun& run, const TJournalStep& step, bool redo) {
  const TMoveFolder& disk = run.Disk();
  switch (step.Kind) {
    case TJournalStep::Folder: {
      if (redo) return disk.MakeDirectory(step.To);
      const int error = RemoveEmptyFolder(step.To);
      return error == ENOTEMPTY || error == EEXIST ? 0 : error;  // a folder that holds anything now stays
    }
    case TJournalStep::Exchange: return disk.ExchangeNames(step.From, step.To);
    case TJournalStep::Move: {
      const std::string& from = redo ? step.From : step.To;
      const std::string& to = redo ? step.To : step.From;
      const int error = disk.RenameNoReplace(from, to);
      return error == ENOENT && run.AlreadyThere(from, to) ? 0 : error;
    }
  }
  return EINVAL;
}

TApplyOutcome RunJournal(const std::string& journalFolder, const std::string& folderIn, IFileErrorReporter& reporter,
                         TBatchHooks hooks, bool redo, std::optional<TUndoRead> given) {
  const std::string folder = IncludeTrailingDelimiter(folderIn);
  TApplyOutcome outcome;
  const TFolderLock lock(folder);
  if (!lock.Held()) {
    outcome.Busy = true;
    return outcome;
  }
  // A case-only rename killed on its temporary name: the file goes back to
  // its old name first, as a listing would put it, so the journal finds it.
  RecoverTemporaryNames(folder);
  const TUndoRead loaded = given && StillCurrent(*given, journalFolder, folder) ? std::move(*given)
                                                                               : ReadUndo(journalFolder, folder, redo);
  if (loaded.Journal.Problem) {
    reporter.ReportFileError(JournalProblemText(loaded.Entry->Path, *loaded.Journal.Problem));
    ++outcome.Failed;
  }
  if (!loaded.Journal.Content) {
    // A plan that never reached the disk whole made no change: nothing to keep.
    if (loaded.Entry && !loaded.Journal.Problem) MarkUndone(*loaded.Entry, !redo);
    reporter.SetSilenced(false);
    return outcome;
  }
  const TJournalRun run(folder, *loaded.Journal.Content);
  const TJournalContent& journal = run.Journal();
  const std::vector<std::size_t> steps = StepsToRun(journal, redo);
  std::size_t total = 0;
  for (const std::size_t i : steps) total += MovesOf(journal.Steps[i]);
  TJournalAppender appender(loaded.Entry->Path);
  const TWhere goal = redo ? TWhere::AtTo : TWhere::AtFrom;
  // Every move of a failed step reports, with the system's text or our own;
  // a folder that could not be made or removed counts once.
  const auto fail = [&](const TJournalStep& step, const auto& why) {
    std::vector<TUndoMove> rows;
    AddMoves(step, redo, true, rows);
    for (const TUndoMove& row : rows) reporter.ReportFileError(FileErrorText(row.From, row.To, why));
    outcome.Failed += std::max<std::size_t>(rows.size(), 1);
  };
  std::size_t handled = 0;
  for (const std::size_t i : steps) {
    const TJournalStep& step = journal.Steps[i];
    const std::size_t moves = MovesOf(step);
    // Judged now: the steps before it may have freed or filled its names.
    const TWhere where = run.Where(i);
    if (where == goal || Unreached(journal.States[i], where)) {
      // Already where it goes: only a step the journal counts as made (or
      // taken back) changes its state; one that never happened stays so.
      if (journal.States[i] != TStepState::Pending) redo ? appender.Redone(i) : appender.Undone(i);
    } else if (where == TWhere::Unproven || where == TWhere::Gone) {
      fail(step, std::string_view(where == TWhere::Gone ? kGone : kUnproven));
    } else if (const int error = MakeStep(run, step, redo); error != 0) {
      fail(step, error);
    } else {
      redo ? appender.Redone(i) : appender.Undone(i);
      outcome.Done += moves;
    }
    if (moves == 0) continue;
    handled += moves;
    if (hooks.Progress && !hooks.Progress->Continue(handled, total) && handled < total) {
      outcome.Cancelled = true;
      break;
    }
  }
  if (!outcome.Cancelled && outcome.Failed == 0) MarkUndone(*loaded.Entry, !redo);
  reporter.SetSilenced(false);
  return outcome;
}

}  // namespace

bool CanUndo(const std::string& journalFolder, const std::string& folder) {
  return UndoCandidate(ReadHistory(journalFolder, IncludeTrailingDelimiter(folder))).has_value();
}

bool CanRedo(const std::string& journalFolder, const std::string& folder) {
  return RedoCandidate(ReadHistory(journalFolder, IncludeTrailingDelimiter(folder))).has_value();
}

TUndoRead ReadUndo(const std::string& journalFolder, const std::string& folderIn, bool redo) {
  const std::string folder = IncludeTrailingDelimiter(folderIn);
  const std::vector<THistoryEntry> history = ReadHistory(journalFolder, folder);
  TUndoRead read;
  read.Redo = redo;
  read.Entry = redo ? RedoCandidate(history) : UndoCandidate(history);
  if (!read.Entry) return read;
  // Taken before the read: a change while it reads shows as another version.
  if (const std::optional<TUndoRead::TVersion> version = VersionOf(read.Entry->Path)) read.Version = *version;
  read.Journal = ReadJournalFile(read.Entry->Path, folder);
  return read;
}

TUndoPreview PreviewUndo(const std::string& journalFolder, const std::string& folder, bool redo) {
  return PreviewUndo(ReadUndo(journalFolder, folder, redo), folder);
}

TUndoPreview PreviewUndo(const TUndoRead& loaded, const std::string& folderIn) {
  const std::string folder = IncludeTrailingDelimiter(folderIn);
  const bool redo = loaded.Redo;
  TUndoPreview preview;
  if (loaded.Journal.Problem) {
    preview.Found = true;
    preview.Problem = JournalProblemText(loaded.Entry->Path, *loaded.Journal.Problem);
    return preview;
  }
  if (!loaded.Journal.Content) return preview;
  const TJournalRun run(folder, *loaded.Journal.Content);
  const TWhere goal = redo ? TWhere::AtTo : TWhere::AtFrom;
  for (const std::size_t i : StepsToRun(run.Journal(), redo)) {
    const TJournalStep& step = run.Journal().Steps[i];
    const TWhere where = run.Where(i);
    const bool needed = where != goal && !Unreached(run.Journal().States[i], where);
    AddMoves(step, redo, needed, preview.Moves);
    if (needed) run.Pretend(step, redo);
  }
  preview.Found = preview.Found || !preview.Moves.empty();
  return preview;
}

TApplyOutcome RunUndo(const std::string& journalFolder, const std::string& folder, TUndoRead read,
                      IFileErrorReporter& reporter, TBatchHooks hooks) {
  const bool redo = read.Redo;
  return RunJournal(journalFolder, folder, reporter, hooks, redo, std::move(read));
}

TApplyOutcome UndoLastBatch(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                            TBatchHooks hooks) {
  return RunJournal(journalFolder, folder, reporter, hooks, false, std::nullopt);
}

TApplyOutcome RedoLastUndo(const std::string& journalFolder, const std::string& folder, IFileErrorReporter& reporter,
                           TBatchHooks hooks) {
  return RunJournal(journalFolder, folder, reporter, hooks, true, std::nullopt);
}

void RepairInterruptedBatch(const std::string& journalFolder, const std::string& folderIn) {
  const std::string folder = IncludeTrailingDelimiter(folderIn);
  const std::vector<THistoryEntry> history = ReadHistory(journalFolder, folder);
  if (history.empty() || history.back().Undone) return;
  const TFolderLock lock(folder);
  if (!lock.Held()) return;  // that batch may still be running
  const TJournalRead read = ReadJournalFile(history.back().Path, folder);
  if (!read.Content || read.Content->Finished) return;
  const TJournalContent& journal = *read.Content;
  const TJournalRun run(folder, journal);
  TJournalAppender appender(history.back().Path);
  // A cycle runs from the step onto its temporary name to the step off it.
  for (std::size_t first = 0; first < journal.Steps.size(); ++first) {
    const TJournalStep& into = journal.Steps[first];
    if (into.Kind != TJournalStep::Move || !IsSwapName(into.To)) continue;
    std::size_t last = first + 1;
    while (last < journal.Steps.size() && journal.Steps[last].From != into.To) ++last;
    if (last == journal.Steps.size() || run.Where(first) != TWhere::AtTo || run.Where(last) == TWhere::AtTo) continue;
    for (std::size_t i = last + 1; i-- > first;) {
      if (journal.States[i] == TStepState::Skipped || journal.States[i] == TStepState::Undone) continue;
      if (run.Where(i) == TWhere::AtTo && MakeStep(run, journal.Steps[i], false) == 0) appender.Undone(i);
    }
  }
}

}  // namespace velkaro
