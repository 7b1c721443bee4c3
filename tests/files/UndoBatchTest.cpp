// Taking back the last batch: from the journal it wrote, also after the
// program closed, and never by replacing a file.
#include "files/UndoBatch.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "ApplyTestSupport.h"
#include "RecordingProgress.h"
#include "TreeSnapshot.h"
#include "files/ClashMarks.h"
#include "files/FileErrorText.h"
#include "files/UndoHistory.h"
#include "files/UndoJournal.h"
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

// Runs batches on a temporary folder, takes them back, and checks the files on disk, the outcome
// counts and the reporter's texts at each stage. The usual path is Files, Plan, ApplyChanges with
// a TUndoJournal, then undo(), which gets only the two paths and so must find the batch through
// the journal on disk. The list and the reporter come from the base fixture and are shared by the
// steps of a test: the folder is scanned again before a later batch is planned, and the reporter
// is reset where earlier reports would blur the check. Each recorded batch takes a TUndoJournal of
// its own.
class UndoBatchTest : public test::ApplyTest {
 protected:
  std::string journals() const { return journalDir.path() + "/"; }
  // Bound to the same two paths that canUndo() and undo() look under. With a different spelling of
  // the folder, such as one without its final slash, writer and reader might not meet.
  TUndoJournal journal() const { return TUndoJournal(journals(), folder()); }
  bool canUndo() const { return CanUndo(journals(), folder()); }
  // Reports into the same reporter as the batch, so a test that expects a silent undo after a
  // batch with failures has to reset it first.
  TApplyOutcome undo(TBatchHooks hooks = {}) { return UndoLastBatch(journals(), folder(), reporter, hooks); }
  std::map<std::string, std::string> tree() const { return test::Snapshot(dir.path()); }

  // Kept apart from the folder under test, so journals never turn up in tree() and a snapshot can
  // be compared whole.
  test::TempDir journalDir;
};

TEST_F(UndoBatchTest, ChainsCyclesAndNewSubfoldersGoBackAsTheyWere) {
  Files({"a", "b", "c", "x.txt", "y.txt", "taken"});
  dir.mkdir("old");
  const auto before = tree();
  Plan("a", "b");
  Plan("b", "a");  // a swap
  Plan("c", "d");
  Plan("x.txt", "taken");  // fails: nothing to undo for it
  EXPECT_FALSE(canUndo());
  TUndoJournal record = journal();
  // Done 3 counts both halves of the swap and c to d; Failed 1 is x.txt, whose target exists.
  // Neither name of the swap is free at the start, yet both moves count as done.
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record}),
            (TApplyOutcome{3, 1}));
  EXPECT_TRUE(canUndo());
  // The failed row left a report; without the reset the check for an empty reporter below would
  // see that one.
  reporter = {};
  EXPECT_EQ(undo(), (TApplyOutcome{3, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(tree(), before);
  EXPECT_FALSE(canUndo());

  // Into subfolders: the folders made go again, one that was there stays.
  list.ScanFolder(dir.path());
  // The third argument is the subfolder: x does not exist yet and is made by the batch, while old
  // was made before the snapshot and has to outlive the undo.
  Plan("x.txt", "x.txt", "x");
  Plan("y.txt", "y.txt", "old");
  TUndoJournal again = journal();
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(true, false), reporter, {.Journal = &again}),
            (TApplyOutcome{2, 0}));
  EXPECT_EQ(content("x/x.txt"), "x.txt");
  // Counts the two files only; removing the folder x adds nothing to Done.
  EXPECT_EQ(undo(), (TApplyOutcome{2, 0}));
  EXPECT_EQ(tree(), before);
}

TEST_F(UndoBatchTest, ATakenOldNameIsReportedAndTheRestGoesBack) {
  Files({"a", "b"});
  // Needs a file system that tells case apart: further down, "a" and "A" exist side by side with
  // different contents.
  Plan("a", "A");
  Plan("b", "B");
  TUndoJournal record = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  // Written after the batch, so the old name of "A" is occupied when the undo wants it back.
  dir.write("a", "new a");
  EXPECT_EQ(undo(), (TApplyOutcome{1, 1}));
  // The report names the path the file has now, then the one it should return to. EEXIST shows
  // that the move was refused and did not replace the new "a".
  EXPECT_EQ(reporter.reports, (Strings{FileErrorText(folder() + "A", folder() + "a", EEXIST)}));
  EXPECT_EQ(content("a"), "new a");
  EXPECT_EQ(content("A"), "a");
  EXPECT_EQ(content("b"), "b");
  // What failed stays to be undone once the way is clear.
  EXPECT_TRUE(canUndo());
  ASSERT_EQ(::rename(dir.file("a").c_str(), dir.file("a2").c_str()), 0);
  reporter = {};
  // Done is 1, not 2: b went back in the first undo and is not tried again.
  EXPECT_EQ(undo(), (TApplyOutcome{1, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(content("a"), "a");
  EXPECT_FALSE(canUndo());
}

// "archive.tar.gz" goes into a folder "archive.tar", the name of a file that
// an earlier row moves into "archive": the marks promise it, the batch makes
// the folder once the name is free, and the undo takes both back in turn.
// Where the file stays (not checked), the row is marked as the batch finds it.
TEST_F(UndoBatchTest, ASubfolderNamedLikeAFileAnEarlierRowMovesAwayIsNoClash) {
  // Each round has a new folder but the same journals folder; the histories stay apart because
  // they go by the folder's path.
  for (const bool fileMoves : {true, false}) {
    test::TempDir fresh;
    for (const char* name : {"archive.tar", "archive.tar.gz"}) fresh.write(name, name);
    const auto before = test::Snapshot(fresh.path());
    TEntryList entries;
    entries.ScanFolder(fresh.path());
    const std::string f = fresh.path() + "/";
    // Unchecked, "archive.tar" stays a file, and no folder of that name can be made for the other
    // row.
    if (fileMoves) entries.SetChecked(test::RowOf(entries, "archive.tar"), true);
    entries.SetChecked(test::RowOf(entries, "archive.tar.gz"), true);
    const TRenameSet set = Options(true, false);
    entries.BuildPreview(set, fresh.path());
    MarkClashes(entries, f, true);
    const TClash expected = fileMoves ? TClash::None : TClash::Exists;
    EXPECT_EQ(test::EntryNamed(entries, "archive.tar.gz").Clash, expected) << fileMoves;
    // The last mark is the row of "archive.tar.gz" in both rounds: it follows "archive.tar" when
    // both are checked and is the sole row otherwise.
    EXPECT_EQ(AnalyseMoves(MovesOfChecked(entries, f, true), f, nullptr, true).Marks.back(), expected);
    TUndoJournal record(journals(), f);
    test::RecordingReporter errors;
    const TApplyOutcome outcome = ApplyChanges(entries, fresh.path(), set, errors, {.Journal = &record});
    if (!fileMoves) {
      EXPECT_EQ(outcome, (TApplyOutcome{0, 1}));
      continue;
    }
    EXPECT_EQ(outcome, (TApplyOutcome{2, 0}));
    std::string moved;
    ASSERT_TRUE(test::ReadWholeFile(fresh.file("archive.tar/archive.tar.gz"), moved));
    EXPECT_EQ(moved, "archive.tar.gz");
    // The order matters here: archive.tar.gz has to leave the folder archive.tar, and that folder
    // has to go, before the file archive.tar can take its name back.
    EXPECT_EQ(UndoLastBatch(journals(), f, errors), (TApplyOutcome{2, 0}));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.reports.empty()) << errors.reports.front();
    EXPECT_EQ(test::Snapshot(fresh.path()), before);
  }
}

TEST_F(UndoBatchTest, ABatchThatChangedNothingLeavesNothingToUndo) {
  Files({"a", "taken"});
  Plan("a", "taken");
  TUndoJournal record = journal();
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record}),
            (TApplyOutcome{0, 1}));
  EXPECT_FALSE(canUndo());
  // Stricter than canUndo(): the history must hold no entry at all, not merely none that can be
  // undone.
  EXPECT_TRUE(ReadHistory(journals(), folder()).empty());
}

TEST_F(UndoBatchTest, FoldersMadeByTheFolderCommandGoWhenEmpty) {
  Files({"a.txt", "b.txt"});
  Plan("a.txt", "a.txt", "A");
  Plan("b.txt", "b.txt", "B");
  const auto before = tree();
  TUndoJournal record = journal();
  // For this command Done counts the folders made; the files stay where they are.
  EXPECT_EQ(CreateTargetFolders(list, Options(true, false), reporter, {.Journal = &record}), (TApplyOutcome{2, 0}));
  dir.write("B/kept", "kept");
  // Folders removed by an undo are not counted, so {0, 0} does not mean that nothing changed: A is
  // gone afterwards.
  EXPECT_EQ(undo(), (TApplyOutcome{0, 0}));
  EXPECT_FALSE(test::Exists(dir.file("A")));
  EXPECT_EQ(content("B/kept"), "kept");  // not empty: stays
  // B is cleared by hand, since the undo left it, so that the tree can be compared with the one
  // before.
  ASSERT_EQ(::unlink(dir.file("B/kept").c_str()), 0);
  ASSERT_EQ(::rmdir(dir.file("B").c_str()), 0);
  EXPECT_EQ(tree(), before);
}

TEST_F(UndoBatchTest, AStoppedBatchIsUndoneForThePartThatHappened) {
  Files({"1", "2", "3", "4"});
  const auto before = tree();
  for (const char* name : {"1", "2", "3", "4"}) Plan(name, std::string("n") + name);
  test::RecordingProgress stop(2);
  TUndoJournal record = journal();
  // The third value says the batch was stopped: 1 and 2 became n1 and n2, while 3 and 4 were not
  // reached. The undo below therefore has two moves to take back, not four.
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Progress = &stop, .Journal = &record}),
            (TApplyOutcome{2, 0, true}));
  EXPECT_EQ(undo(), (TApplyOutcome{2, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(tree(), before);
}

TEST_F(UndoBatchTest, AStoppedUndoKeepsTheJournalForTheRest) {
  Files({"1", "2", "3", "4"});
  const auto before = tree();
  for (const char* name : {"1", "2", "3", "4"}) Plan(name, std::string("n") + name);
  TUndoJournal record = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  test::RecordingProgress stop(1);
  EXPECT_EQ(undo({.Progress = &stop}), (TApplyOutcome{1, 0, true}));
  EXPECT_TRUE(canUndo());
  // Four moves less the one already taken back. The stopped undo must have left on disk how far it
  // got, or this one would try that move again.
  EXPECT_EQ(undo(), (TApplyOutcome{3, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(tree(), before);
}

// The batch died after its plan reached the disk: the journal has no end, and
// the files' identities tell which moves happened.
TEST_F(UndoBatchTest, ABatchThatNeverEndedIsUndoneFromWhereItsFilesAre) {
  Files({"a", "b", "c"});
  const auto before = tree();
  // Taken while the files still have their old names; a rename keeps a file's identity, which is
  // what the undo can match later.
  const auto id = [&](const char* name) { return IdentityAt(AT_FDCWD, dir.file(name)); };
  TUndoJournal record = journal();
  // Begin without Finish leaves the journal as a batch that died would. The plan frees the name b
  // before a moves onto it.
  ASSERT_TRUE(record.Begin({{TJournalStep::Move, folder() + "b", folder() + "c2", id("b"), {}},
                            {TJournalStep::Move, folder() + "a", folder() + "b", id("a"), {}},
                            {TJournalStep::Move, folder() + "c", folder() + "c3", id("c"), {}}}));
  // Carries out the first two planned moves by hand and leaves c where it is.
  ASSERT_EQ(::rename(dir.file("b").c_str(), dir.file("c2").c_str()), 0);
  ASSERT_EQ(::rename(dir.file("a").c_str(), dir.file("b").c_str()), 0);
  EXPECT_TRUE(canUndo());
  // Two moves, since c never left. Names alone would mislead: "b" exists before and after, but now
  // it is the file that was "a".
  EXPECT_EQ(undo(), (TApplyOutcome{2, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(tree(), before);
}

TEST_F(UndoBatchTest, EachFolderHasItsOwnJournalAndNamesSurviveTheJournal) {
  // A line break and blanks, which would split a journal line, a literal "%20" that must not come
  // back as a blank, and a byte that is not valid UTF-8 by itself.
  const std::string odd = "new\nline %20 \xE9";
  Files({odd, "b"});
  Plan(odd, "x y");
  TUndoJournal record = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  EXPECT_FALSE(CanUndo(journals(), folder() + "other/"));
  EXPECT_FALSE(UndoLastBatch(journals(), folder() + "other/", reporter).Done);
  EXPECT_EQ(undo(), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content(odd), odd);
}

TEST_F(UndoBatchTest, BatchesAreUndoneNewestFirstAndRedoneInTurn) {
  Files({"a", "b"});
  const auto before = tree();
  Plan("a", "A");
  TUndoJournal first = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &first});
  TUndoJournal nowhere(journals() + "missing/", folder());
  // Begin answers false when the journals folder does not exist, and the histories checked below
  // are unaffected by the attempt.
  EXPECT_FALSE(nowhere.Begin({}));
  list.ScanFolder(dir.path());
  Plan("b", "B");
  TUndoJournal second = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &second});
  const auto after = tree();
  EXPECT_FALSE(CanRedo(journals(), folder()));
  EXPECT_EQ(undo(), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("b"), "b");
  EXPECT_EQ(content("A"), "a");
  EXPECT_EQ(undo(), (TApplyOutcome{1, 0}));
  EXPECT_EQ(tree(), before);
  EXPECT_FALSE(canUndo());
  // Redo runs against the order of the undos: a to A, undone last, comes back first, then b to B.
  EXPECT_EQ(RedoLastUndo(journals(), folder(), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("A"), "a");
  EXPECT_EQ(RedoLastUndo(journals(), folder(), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(tree(), after);
  EXPECT_FALSE(CanRedo(journals(), folder()));
  // A new batch after an undo ends what redo could make again.
  EXPECT_EQ(undo(), (TApplyOutcome{1, 0}));
  list.ScanFolder(dir.path());
  // Only b to B had been undone at this point, so that is the batch the new one removes from redo.
  Plan("A", "x");
  TUndoJournal third = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &third});
  EXPECT_FALSE(CanRedo(journals(), folder()));
  EXPECT_TRUE(reporter.reports.empty());
}

// A preview and the undo after it share one read of the journal: the undo
// works from it while the journal is the one read, and reads afresh when a
// batch came in between.
TEST_F(UndoBatchTest, AnUndoWorksFromTheReadItsPreviewMadeWhileTheJournalStays) {
  Files({"a", "b"});
  Plan("a", "A");
  TUndoJournal first = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &first});
  TUndoRead read = ReadUndo(journals(), folder());
  ASSERT_EQ(PreviewUndo(read, folder()).Moves.size(), 1u);
  // Overwritten in place with its size and time kept: only a second read
  // would find it damaged.
  const std::string path = read.Entry->Path;
  struct stat st;
  // Keeps the size and both times, to be put back after the overwrite.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  {
    // Opened without truncating, so the same file is overwritten and keeps its inode.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string garbage(std::size_t(st.st_size), '#');
    ASSERT_EQ(::write(fd, garbage.data(), garbage.size()), ssize_t(garbage.size()));
    ::close(fd);
    // Access time first, then modification time, as utimensat expects. The change time cannot be
    // restored this way, so a comparison that included it would read the journal again and fail
    // here.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // The read is handed over by move; it is assigned anew before its next use.
  EXPECT_EQ(RunUndo(journals(), folder(), std::move(read), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("a"), "a");
  EXPECT_TRUE(reporter.reports.empty());

  // A batch after the read: the undo takes back that one, the newest.
  list.ScanFolder(dir.path());
  Plan("a", "C");
  TUndoJournal second = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &second});
  read = ReadUndo(journals(), folder());
  list.ScanFolder(dir.path());
  Plan("b", "D");
  TUndoJournal third = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &third});
  // The read describes a to C, but b to D is newer. b is back and C stays, so the stale read was
  // not used.
  EXPECT_EQ(RunUndo(journals(), folder(), std::move(read), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("b"), "b");
  EXPECT_EQ(content("C"), "a");
}

TEST_F(UndoBatchTest, AFolderKeepsItsLastBatchesOnly) {
  Files({"f0"});
  // One file walks from f0 to f1 and onwards, three batches more than the history keeps. The three
  // oldest, f0 to f3, drop out, so undoing all the rest ends at the name f3, still with the
  // content "f0".
  for (std::size_t i = 0; i < kHistoryBatches + 3; ++i) {
    list.ScanFolder(dir.path());
    Plan("f" + std::to_string(i), "f" + std::to_string(i + 1));
    TUndoJournal record = journal();
    ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  }
  EXPECT_EQ(ReadHistory(journals(), folder()).size(), kHistoryBatches);
  // The loop below is bounded by twice the limit, so a history that never runs out fails the count
  // instead of hanging the test.
  std::size_t undone = 0;
  while (canUndo() && undone < 2 * kHistoryBatches) undone += undo().Done;
  EXPECT_EQ(undone, kHistoryBatches);
  EXPECT_EQ(content("f3"), "f0");
}

TEST_F(UndoBatchTest, TheHistoryOfAFolderThatIsGoneGoesAtTheNextBatch) {
  test::TempDir other;
  {
    // Recording needs no real files: x and y do not exist, and their identities are left empty.
    TUndoJournal record(journals(), other.path() + "/");
    ASSERT_TRUE(record.Begin({{TJournalStep::Move, other.path() + "/x", other.path() + "/y", {}, {}}}));
    ASSERT_TRUE(record.Finish());
  }
  ASSERT_TRUE(CanUndo(journals(), other.path() + "/"));
  const std::string gone = other.path() + "/";
  std::filesystem::remove_all(other.path());
  Files({"a"});
  Plan("a", "b");
  TUndoJournal record = journal();
  // A batch in one folder clears the history of another that has vanished, and leaves its own in
  // place.
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  EXPECT_FALSE(CanUndo(journals(), gone));
  EXPECT_TRUE(canUndo());
  ASSERT_EQ(::mkdir(other.path().c_str(), 0700), 0);  // for the TempDir to remove
}

TEST_F(UndoBatchTest, ABatchOrUndoWaitsForNoneButSaysAnotherHoldsTheFolder) {
  Files({"a"});
  Plan("a", "b");
  TUndoJournal record = journal();
  ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Journal = &record});
  // Held by this same process, so the lock has to conflict between two holders within one process
  // as well, not just between processes.
  const TFolderLock other(folder());
  ASSERT_TRUE(other.Held());
  EXPECT_TRUE(undo().Busy);
  EXPECT_EQ(content("b"), "a");
  list.ScanFolder(dir.path());
  Plan("b", "c");
  // No journal is passed: the refusal does not depend on a batch being recorded.
  EXPECT_TRUE(ApplyChanges(list, dir.path(), Options(false, false), reporter).Busy);
  EXPECT_EQ(content("b"), "a");
  // Being busy is told through the outcome alone; the reporter gets nothing.
  EXPECT_TRUE(reporter.reports.empty());
}

}  // namespace
}  // namespace velkaro
