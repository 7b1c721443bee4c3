#pragma once
// The record of one batch on disk, so that it can be taken back (and made
// again) after the program closed or died. The batch writes every change it
// means to make, with the identity of every file it moves, and syncs it before
// the first one; at its end it adds which planned changes did not happen and
// any it did not plan. Where the folder's file system keeps no stable inodes,
// the batch also appends a line after every change (no sync: it only has to
// outlive a killed process), and so do undo and redo everywhere.
//
// A journal is read as untrusted input: a regular file of bounded size,
// every path one name or one subfolder and a name inside the folder it
// belongs to, and refused whole, with its line, when any line does not parse.
// Where journals live is UndoHistory's business.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIdentity.h"

namespace velkaro {

struct TJournalStep {
  enum TKind : char {
    Move = 'm',      // From -> To
    Exchange = 'x',  // From <-> To in one step
    Folder = 'd',    // To made
  };
  TKind Kind = Move;
  std::string From;  // Move, Exchange: the full path
  std::string To;    // Move, Exchange: the full path; Folder: the folder made
  // Move, Exchange: the file at From before the step; unknown for a move whose
  // names alone prove where its file is (nothing else of the batch goes to
  // or from them).
  TFileIdentity File;
  TFileIdentity Other;  // Exchange: the file at To before the step
  bool operator==(const TJournalStep&) const = default;
};

// A planned step as a batch holds it: views of paths the batch keeps while it
// runs, so that a plan of many thousand moves copies no path.
struct TJournalStepView {
  TJournalStep::TKind Kind = TJournalStep::Move;
  std::string_view From;
  std::string_view To;
  TFileIdentity File;
  TFileIdentity Other;
};

// What became of a step, as far as the journal knows.
enum class TStepState : char {
  Pending,  // planned; the batch was killed before it said
  Done,     // happened (and is not taken back)
  Skipped,  // never happened
  Undone,   // happened and was taken back
};

struct TJournalContent {
  std::string Folder;
  bool StableInodes = false;  // identities prove where a file is
  std::vector<TJournalStep> Steps;  // planned ones, then extras, in order
  std::vector<TStepState> States;   // one per step
  bool Finished = false;            // the batch wrote its end
};

// A journal that could not be read: why, and the line (0: the file itself).
struct TJournalProblem {
  std::size_t Line = 0;
  std::string Reason;
};

// Parses a journal's bytes as belonging to `folder` (ending in the
// delimiter). Nothing and no problem: the plan never reached the disk whole,
// so the batch made no change.
struct TJournalRead {
  std::optional<TJournalContent> Content;
  std::optional<TJournalProblem> Problem;
};
TJournalRead ParseJournal(std::string_view bytes, const std::string& folder);

// A journal far larger than any batch writes is refused before it is read.
inline constexpr std::size_t kMaxJournalBytes = std::size_t(512) << 20;
// Reads the journal file at path: a regular file, not through a symbolic link.
TJournalRead ReadJournalFile(const std::string& path, const std::string& folder);

// The folder a journal file names on its second line, read without the rest;
// nothing when it names none.
std::optional<std::string> JournalFolder(const std::string& path);

// The German line a refused journal is reported with.
std::string JournalProblemText(const std::string& path, const TJournalProblem& problem);

// Written by one batch; Begin creates the file in the folder's history.
class TUndoJournal {
 public:
  TUndoJournal(std::string journalFolder, std::string folder);
  ~TUndoJournal();
  TUndoJournal(const TUndoJournal&) = delete;
  TUndoJournal& operator=(const TUndoJournal&) = delete;

  // Before the first change: the plan becomes the folder's newest batch and
  // is on disk when this returns true (the undos it replaces are dropped). On
  // false the batch runs without undo.
  bool Begin(const std::vector<TJournalStep>& planned);
  bool BeginPlan(std::span<const TJournalStepView> planned);  // the same, over views
  // The same a step at a time, so a batch need not hold its plan: StartPlan
  // (false: no journal), each planned step in order, then EndPlan.
  bool StartPlan();
  void Plan(const TJournalStepView& step);
  bool EndPlan();
  bool Active() const { return fd_ >= 0; }
  // Whether the batch should tell the journal of every change as it happens
  // (Done): the file system keeps no identities to find the files by.
  bool WantsProgress() const { return Active() && !stable_; }
  // While the batch runs:
  void Done(std::size_t index);          // a planned step happened (written at once)
  void Skip(std::size_t index);          // a planned step that did not happen
  void CutFrom(std::size_t index);       // no planned step from here on happened (a stop)
  void Extra(const TJournalStep& step);  // a change the plan did not foresee
  // After the last change. A batch that changed nothing leaves no journal.
  bool Finish();

 private:
  std::string journalFolder_;
  std::string folder_;
  std::string tail_;
  std::string planText_;  // the plan's lines not yet written
  bool planWritten_ = true;
  std::vector<bool> happened_;  // per planned step, as far as the batch said
  bool extras_ = false;
  int fd_ = -1;
  bool stable_ = false;
};

// Appends to an existing journal while an undo or redo runs: each step it
// takes back or makes again, written at once.
class TJournalAppender {
 public:
  explicit TJournalAppender(const std::string& path);
  ~TJournalAppender();
  TJournalAppender(const TJournalAppender&) = delete;
  TJournalAppender& operator=(const TJournalAppender&) = delete;
  bool Open() const { return fd_ >= 0; }
  void Undone(std::size_t index);
  void Redone(std::size_t index);

 private:
  void line(std::string_view text);
  int fd_ = -1;
};

}  // namespace velkaro
