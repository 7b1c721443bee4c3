#pragma once
// The record of a folder's last batch on disk, so that it can be taken back
// after the program closed or died. The batch writes every change it means to
// make, and syncs it, before the first one; at its end it adds which planned
// changes did not happen and any it did not plan. One journal per chosen
// folder, in the folder of the program's own files; a new batch in the same
// folder replaces it.
//
// A journal without its end (the batch was killed) is read as far as it goes:
// undo then looks at the disk to see which changes happened.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

struct TJournalStep {
  enum TKind : char { Move = 'm', Folder = 'd' };
  TKind Kind = Move;
  std::string From;  // Move: the old path
  std::string To;    // Move: the new path; Folder: the folder made
  bool operator==(const TJournalStep&) const = default;
};

// A planned step as a batch holds it: views of paths the batch keeps while it
// runs, so that a plan of many thousand moves copies no path.
struct TJournalStepView {
  TJournalStep::TKind Kind = TJournalStep::Move;
  std::string_view From;
  std::string_view To;
};

// The journal file of `folder` inside `journalFolder` (both ending in the delimiter).
std::string JournalPath(const std::string& journalFolder, const std::string& folder);

// Written by one batch.
class TUndoJournal {
 public:
  TUndoJournal(std::string journalFolder, std::string folder);

  // Before the first change: the plan replaces the folder's last journal and
  // is on disk when this returns true. On false the batch runs without undo,
  // and no older journal is left to take back the wrong batch.
  bool Begin(const std::vector<TJournalStep>& planned);
  bool BeginPlan(std::span<const TJournalStepView> planned);  // the same, over views
  bool Active() const { return active_; }
  // While the batch runs (kept in memory, written by Finish):
  void Skip(std::size_t index);          // a planned step that did not happen
  void CutFrom(std::size_t index);       // no planned step from here on happened (a stop)
  void Extra(const TJournalStep& step);  // a change the plan did not foresee
  // After the last change.
  bool Finish();

 private:
  std::string path_;
  std::string folder_;
  std::string tail_;
  bool active_ = false;
};

// A journal as read back.
struct TJournalContent {
  std::string Folder;
  std::vector<TJournalStep> Steps;  // planned ones, then extras, in order
  std::vector<bool> Happened;       // per step; all true for an unfinished batch
  bool Finished = false;            // the batch wrote its end
  bool UndoStarted = false;         // an undo began (and may have stopped half way)
};

// Nothing when there is no journal, it belongs to another folder, or its plan
// never reached the disk whole.
std::optional<TJournalContent> ReadJournal(const std::string& journalFolder, const std::string& folder);

// Notes on disk that an undo has begun, before its first change.
bool MarkUndoStarted(const std::string& journalFolder, const std::string& folder);
// The batch is taken back: nothing more to undo.
void RemoveJournal(const std::string& journalFolder, const std::string& folder);

}  // namespace velkaro
