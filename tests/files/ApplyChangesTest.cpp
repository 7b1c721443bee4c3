/*
 * Runs batches of renames and moves on real files in a temporary folder and checks the outcome
 * counts, the list, the reports and the files against each other. In most tests Files writes files
 * that hold their own names and Plan gives a row its new name and, if wanted, a subfolder; then
 * ApplyChanges runs the batch. Because each file holds its old name, content tells which file
 * ended up under a name, which the name alone would not. Options takes the subfolder option first
 * and the one that takes done rows off the list second. Two tests go deeper and compare how a
 * batch judges its targets by an earlier read of the folder or by a new one.
 */
#include "files/ApplyChanges.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "ApplyTestSupport.h"
#include "files/ClashMarks.h"
#include "Unprivileged.h"
#include "engine/NamePipeline.h"
#include "files/Confinement.h"
#include "files/FileErrorText.h"
#include "files/MoveBatch.h"
#include "platform/FileExists.h"
#include "platform/FileOps.h"
#include "platform/FolderSnapshot.h"
#include "platform/SystemError.h"
#include "support/Settled.h"

namespace velkaro {
namespace {

using test::Names;
using test::NamesWhere;
using Strings = std::vector<std::string>;

// Adds nothing to the shared fixture but a suite name of its own; list, dir and reporter come from
// ApplyTest.
class ApplyChangesTest : public test::ApplyTest {};

// Both options are on, so this also shows that neither acts on unchecked rows: no row leaves the
// list and no file goes into a subfolder.
TEST_F(ApplyChangesTest, WithNothingCheckedNothingHappens) {
  Files({"a.txt", "b.txt"});
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(true, true), reporter), (TApplyOutcome{0, 0}));
  EXPECT_EQ(Names(list), (Strings{"a.txt", "b.txt"}));
  EXPECT_EQ(content("a.txt"), "a.txt");
  EXPECT_TRUE(reporter.reports.empty());
}

// A list that sorted itself after each rename would shift rows under the running batch: a.txt, now
// z.txt, could be met a second time, or a row be skipped. Three done and three marks show that
// each planned row was handled once, and the marks moved along with their entries.
TEST_F(ApplyChangesTest, RenamesThatResortTheListHandleEachEntryOnce) {
  Files({"a.txt", "b.txt", "c.txt", "d.txt"});
  Plan("a.txt", "z.txt");  // jumps to the end
  Plan("b.txt", "0.txt");  // jumps to the front
  Plan("c.txt", "e.txt");
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{3, 0}));
  EXPECT_EQ(Names(list), (Strings{"0.txt", "d.txt", "e.txt", "z.txt"}));
  EXPECT_EQ(NamesWhere(list, &TNameEntry::Checked), (Strings{"0.txt", "e.txt", "z.txt"}));
  EXPECT_EQ(list.FMarkCount(), 3);
  EXPECT_EQ(content("z.txt"), "a.txt");
  EXPECT_EQ(content("0.txt"), "b.txt");
  EXPECT_EQ(content("e.txt"), "c.txt");
  EXPECT_EQ(list.At(3).NewName, "z.txt");  // the preview's columns stay
}

// An observer sees one begin and one end around the whole batch, and one reorder instead of one
// for each rename.
TEST_F(ApplyChangesTest, TheListChangesAsOneBatchThatSortsOnceAtItsEnd) {
  Files({"a.txt", "b.txt", "c.txt", "d.txt"});
  Plan("a.txt", "z.txt");
  Plan("b.txt", "y.txt");
  Plan("c.txt", "x.txt");
  test::RecordingObserver observer(list);
  list.SetObserver(&observer);
  ApplyChanges(list, dir.path(), Options(false, false), reporter);
  // The rows a, b, c, d become z, y, x, d and sort to d, x, y, z: an exact reversal, so 3 2 1 0
  // reads the same as old rows or as new ones. The unchecked d.txt moves from row 3 to row 0 as
  // well, which is why the changed range covers the whole list.
  EXPECT_EQ(observer.events, (Strings{"begin", "about-reorder", "reordered 3 2 1 0", "changed 0..3", "end"}));
}

// A rename that replaced its target would lose the content of b.txt, so both files are read back.
// The failed row stays checked and can be applied again.
TEST_F(ApplyChangesTest, AnExistingTargetIsNeverReplacedAndReportedWithBothPaths) {
  Files({"a.txt", "b.txt"});
  Plan("a.txt", "b.txt");  // b.txt is not checked: it stays where it is
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{0, 1}));
  const std::string source = folder() + "a.txt";
  const std::string target = folder() + "b.txt";
  ASSERT_EQ(reporter.reports.size(), 1u);
  // The text is spelled out here with its carriage returns, while later tests build it with
  // FileErrorText; this pins the format itself.
  EXPECT_EQ(reporter.reports[0], source + " -> \r\r" + target + "\r\r" + SystemErrorText(EEXIST));
  EXPECT_EQ(content("a.txt"), "a.txt");
  EXPECT_EQ(content("b.txt"), "b.txt");
  EXPECT_TRUE(test::EntryNamed(list, "a.txt").Checked);
}

// A batch may judge by its run's own read of the folder; a name that came
// unseen since then only makes its row fail, and nothing is replaced.
TEST_F(ApplyChangesTest, ATargetTheOwnReadMissedFailsAndIsNeverReplaced) {
  Files({"a.txt", "c.txt"});
  dir.write("b.txt", "b.txt");  // after the listing
  // As if b.txt had come in the clock tick of the listing: unseen by the stamp.
  auto missed = std::make_shared<TFolderSnapshot>(*list.FolderSnapshot());
  // The copy still holds the names from before b.txt was written but now carries the folder's
  // present stamp, so a comparison of stamps finds no change and b.txt stays unseen.
  missed->Stamp = StampOf(dir.path());
  struct Case {
    const char* what;
    std::shared_ptr<const TFolderSnapshot> listed;
    TClash mark;
  };
  // With the stale read nothing speaks against b.txt beforehand, so its mark is None and only the
  // rename itself fails. With no listing given the batch reads the folder, finds b.txt and marks
  // the row Exists. Either way the user gets the same EEXIST report.
  for (const Case& c : {Case{"its own read", missed, TClash::None},
                        Case{"read anew", nullptr, TClash::Exists}}) {
    SCOPED_TRACE(c.what);
    reporter.reports.clear();
    const std::vector<TPlannedMove> moves = {{folder() + "a.txt", folder() + "b.txt"},
                                             {folder() + "c.txt", folder() + "d.txt"}};
    std::vector<TClash> marks;
    std::size_t moved = 0, failed = 0;
    // Called directly, without the list, so that the test can choose which read of the folder the
    // batch is given and how far it is trusted.
    RunMoveBatch({moves, folder(), false, c.listed}, reporter,
                 {.Marks = &marks, .ListingTrust = TReadTrust::OwnRead},
                 [&](std::size_t, bool ok) { ++(ok ? moved : failed); });
    EXPECT_EQ(moved, 1u);
    EXPECT_EQ(failed, 1u);
    // The marks stand in the order of the moves: a.txt first, then c.txt, which has a free target
    // in both cases.
    EXPECT_EQ(marks, (std::vector<TClash>{c.mark, TClash::None}));
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0], folder() + "a.txt -> \r\r" + folder() + "b.txt\r\r" + SystemErrorText(EEXIST));
    EXPECT_EQ(content("a.txt"), "a.txt");
    EXPECT_EQ(content("b.txt"), "b.txt");
    EXPECT_EQ(content("d.txt"), "c.txt");
    ASSERT_EQ(RenameNoReplace(dir.file("d.txt"), dir.file("c.txt")), 0);  // for the next case
    list.ScanFolder(dir.path());
    // Moving c.txt away and back leaves the same names but changes the folder, so the copy needs
    // the new stamp to pass as current again.
    missed->Stamp = StampOf(dir.path());
  }
}

// Swaps, chains, taken targets and twice-named targets come out the same
// whether the batch reads the folder anew or judges by the listing's read:
// the run's own, or a settled folder's listing, which the window's batch takes.
TEST(ApplyChangesOwnReadTest, JudgesByTheListingsReadAsByANewOne) {
  const std::vector<std::pair<std::string, std::string>> plans = {
      {"a", "b"}, {"b", "a"},            // a swap
      {"c", "d"}, {"d", "e"},            // a chain: d moves first
      {"f", "g"},                        // g is there and stays
      {"h", "x"}, {"i", "x"},            // the same target twice
      {"j", "j"}, {"k", "l"}};           // nothing to do; a plain rename
  // The values 0, 1 and 2 also index marks and after, so their order must fit the three slots made
  // below.
  enum TWay { kAnew, kOwnRead, kSettledListing };
  std::vector<std::vector<TClash>> marks(3);
  std::vector<std::vector<std::string>> after(3);
  for (const TWay way : {kAnew, kOwnRead, kSettledListing}) {
    SCOPED_TRACE(way);
    const bool own = way == kOwnRead;
    test::TempDir dir;
    for (const char* name : {"a", "b", "c", "d", "f", "g", "h", "i", "j", "k"}) dir.write(name, name);
    // The wait must come before the scan. kAnew and kSettledListing pass the same OldStamp trust;
    // what differs is only whether the folder had been quiet long enough for its stamp to rule out
    // an unseen change.
    if (way == kSettledListing) {
      ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
    }
    TEntryList list;
    list.ScanFolder(dir.path());
    for (const auto& [from, to] : plans) {
      TNameEntry& entry = test::EntryNamed(list, from);
      list.SetChecked(test::RowOf(list, from), true);
      entry.NewName = to;
      // A default TRenameSet has the subfolder option on, so the batch goes by TargetFolder;
      // naming the folder itself keeps every move inside it.
      entry.TargetFolder = dir.path() + "/";
    }
    test::RecordingReporter reporter;
    const TBatchHooks hooks{.Marks = &marks[way], .ListingTrust = own ? TReadTrust::OwnRead : TReadTrust::OldStamp};
    const TApplyOutcome outcome = ApplyChanges(list, dir.path(), TRenameSet{}, reporter, hooks);
    // Done are a, b, c, d, h and k; f fails because g is there, i because h already claimed x; j,
    // renamed to itself, is the one unmoved.
    EXPECT_EQ(outcome, (TApplyOutcome{6, 2, false, 1}));
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "x"}) {
      std::string text;
      // A dash stands for a file that is not there. After the batch a holds "b", b holds "a", c is
      // gone, d holds "c", e holds "d", x holds "h" and l holds "k", while f, g, i and j are as
      // before.
      after[way].push_back(std::string(name) + "=" + (test::ReadWholeFile(dir.file(name), text) ? text : "-"));
    }
  }
  for (const TWay way : {kOwnRead, kSettledListing}) {
    EXPECT_EQ(marks[way], marks[kAnew]);
    EXPECT_EQ(after[way], after[kAnew]);
  }
  // One mark for each checked row, in the order a, b, c, d, f, h, i, j, k; g is unchecked and has
  // none. Of two rows with one target the first keeps None and only the second is a Duplicate. The
  // other two ways were compared with this one above, so checking one suffices.
  EXPECT_EQ(marks[0], (std::vector<TClash>{TClash::None, TClash::None, TClash::None, TClash::None, TClash::Exists,
                                           TClash::None, TClash::Duplicate, TClash::SameAsSource, TClash::None}));
}

// Only done rows go: b.txt failed and keeps its mark, and taken.txt was never checked.
TEST_F(ApplyChangesTest, AutoDelRemovesTheMovedEntriesAndKeepsTheFailedOne) {
  Files({"a.txt", "b.txt", "c.txt", "taken.txt"});
  Plan("a.txt", "x.txt");
  Plan("b.txt", "taken.txt");
  Plan("c.txt", "y.txt");
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, true), reporter), (TApplyOutcome{2, 1}));
  EXPECT_EQ(Names(list), (Strings{"b.txt", "taken.txt"}));
  EXPECT_TRUE(list.At(0).Checked);
  EXPECT_EQ(list.FMarkCount(), 1);
  EXPECT_EQ(content("x.txt"), "a.txt");
  EXPECT_EQ(content("y.txt"), "c.txt");
}

TEST_F(ApplyChangesTest, TwoFilesOfOneNewBaseShareTheFolderMadeForTheFirst) {
  Files({"a.txt", "a.jpg", "other.txt"});
  Plan("a.jpg", "a.jpg", "a");
  Plan("a.txt", "a.txt", "a");
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(true, false), reporter), (TApplyOutcome{2, 0}));
  EXPECT_TRUE(reporter.reports.empty());  // the second folder creation fails silently
  EXPECT_EQ(content("a/a.txt"), "a.txt");
  EXPECT_EQ(content("a/a.jpg"), "a.jpg");
  // The option to remove done rows is off, yet both leave: with a subfolder per file their files
  // are no longer in the listed folder.
  EXPECT_EQ(Names(list), (Strings{"other.txt"}));
  EXPECT_EQ(list.FMarkCount(), 0);
}

TEST_F(ApplyChangesTest, TheOptionsCountAsTheyAreWhenTheCommandRuns) {
  Files({"a.txt"});
  Plan("a.txt", "b.txt", "sub");  // previewed with a subfolder
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("b.txt"), "a.txt");
  // The planned subfolder is not even created, so a stale preview leaves no empty folder behind.
  EXPECT_FALSE(test::Exists(dir.file("sub")));
  EXPECT_EQ(Names(list), (Strings{"b.txt"}));
}

TEST_F(ApplyChangesTest, AnEmptyBaseMovesWithinTheCurrentFolder) {
  Files({"x.txt"});
  Plan("x.txt", ".txt");
  test::EntryNamed(list, "x.txt").TargetFolder = folder() + "/";  // an empty base gives a second delimiter
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(true, false), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content(".txt"), "x.txt");
  EXPECT_TRUE(list.Empty());
}

// "Anfang löschen" 1 turns the base of "a...txt" into "..": no folder's
// name, and its "new subfolder" would be the parent of the chosen folder.
TEST_F(ApplyChangesTest, ABaseThatComesOutAsDotDotNeverLeavesTheChosenFolder) {
  dir.mkdir("chosen");
  dir.write("chosen/a...txt", "dots");
  dir.write("chosen/bb.txt", "b");
  const std::string chosen = dir.file("chosen/");
  list.ScanFolder(chosen);
  list.CheckAll();
  TRenameSet set;  // the start values: into subfolders, names kept
  set.LoescheAnfang = 1;
  list.BuildPreview(set, chosen);
  // Makes sure the preview really plans the way out of the folder; otherwise the refusal below
  // would prove nothing.
  ASSERT_EQ(test::EntryNamed(list, "a...txt").TargetFolder, chosen + "../");
  EXPECT_EQ(ApplyChanges(list, chosen, set, reporter), (TApplyOutcome{1, 1}));
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0],
            FileErrorText(chosen + "a...txt", chosen + "../a...txt", RefusalText(TClash::NotAName)));
  EXPECT_EQ(content("chosen/a...txt"), "dots");
  EXPECT_FALSE(test::Exists(dir.file("a...txt")));
  EXPECT_EQ(content("chosen/b/bb.txt"), "b");  // the batch goes on
}

// A row checked after the preview still shows its own name in the current
// folder: "moving" it there succeeds without moving anything, so it is not
// done and, with a subfolder per file, does not leave the list either.
TEST_F(ApplyChangesTest, AnEntryNotMovedIsNeitherDoneNorRemoved) {
  Files({"a.txt", "b.txt"});
  list.SetChecked(test::RowOf(list, "a.txt"), true);
  TRenameSet set;  // into subfolders
  list.BuildPreview(set, folder());
  list.SetChecked(test::RowOf(list, "b.txt"), true);  // checked after the preview
  const TApplyOutcome outcome = ApplyChanges(list, dir.path(), set, reporter);
  EXPECT_EQ(outcome.Done, 1u);
  EXPECT_EQ(outcome.Failed, 0u);
  EXPECT_EQ(outcome.Unmoved, 1u);
  EXPECT_EQ(content("a/a.txt"), "a.txt");
  EXPECT_EQ(content("b.txt"), "b.txt");
  EXPECT_EQ(Names(list), (Strings{"b.txt"}));
  EXPECT_TRUE(list.At(0).Checked);
  EXPECT_TRUE(reporter.reports.empty());
}

// Rows refused beforehand and rows the system turns down share one batch, and zz.txt, last in the
// list, shows that neither kind stops it. The 256 letters are one more than the 255 bytes Linux
// allows a name.
TEST_F(ApplyChangesTest, EachFailureIsReportedOnceWithTheSystemTextAndTheBatchGoesOn) {
  struct Case {
    const char* name;
    std::string newName;
    std::string reason;  // the system's text, or our own for a row never tried
  };
  // In list order, which is the order of the reports.
  const Case cases[] = {
      {"intofile.txt", "plain.txt/i.txt", RefusalText(TClash::Slash)},  // two names, one of them a file
      {"long.txt", std::string(256, 'n'), RefusalText(TClash::TooLong)},
      {"vanished.txt", "v.txt", SystemErrorText(ENOENT)},                // deleted between preview and apply
  };
  // Written in another order than the cases, so the order of the reports can only come from the
  // sorted list.
  Files({"vanished.txt", "long.txt", "intofile.txt", "plain.txt", "zz.txt"});
  for (const Case& c : cases) Plan(c.name, c.newName);
  Plan("zz.txt", "ok.txt");
  ASSERT_EQ(::unlink(dir.file("vanished.txt").c_str()), 0);

  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{1, 3}));
  EXPECT_EQ(content("ok.txt"), "zz.txt");
  ASSERT_EQ(reporter.reports.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reporter.reports[i], FileErrorText(folder() + c.name, folder() + c.newName, c.reason));
  }
  EXPECT_EQ(content("long.txt"), "long.txt");
  EXPECT_EQ(content("plain.txt"), "plain.txt");
}

// The folder cannot be made because a file has its name. That failure stays silent; the single
// report is the one of the move after it.
TEST_F(ApplyChangesTest, AMoveIntoAFileReportsWhatTheSystemSays) {
  Files({"a.txt", "plain.txt"});
  Plan("a.txt", "a.txt", "plain.txt");
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(true, false), reporter), (TApplyOutcome{0, 1}));
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0], FileErrorText(folder() + "a.txt", folder() + "plain.txt/a.txt", ENOTDIR));
  EXPECT_EQ(content("plain.txt"), "plain.txt");
}

TEST_F(ApplyChangesTest, AReadOnlyFolderRefusesTheMoveAndNothingIsLost) {
  Files({"a.txt", "b.txt"});
  dir.mkdir("ro");
  Plan("a.txt", "a.txt", "ro");
  Plan("b.txt", "b.txt", "rw");
  ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0555), 0);
  // The batch has to create rw here and take b.txt out, also when it runs as another user than the
  // folder's owner.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  // Root is not held back by a folder's mode, so the batch must run where permissions count. The
  // checks are made in there too and come out as one text, empty if all is well.
  const std::string problems = test::WithPermissionChecks([&] {
    std::string out;
    const TApplyOutcome outcome = ApplyChanges(list, dir.path(), Options(true, false), reporter);
    if (!(outcome == TApplyOutcome{1, 1})) out += "outcome; ";
    const std::string expected = FileErrorText(folder() + "a.txt", folder() + "ro/a.txt", EACCES);
    if (reporter.reports != Strings{expected}) out += "report: " + (reporter.reports.empty() ? "" : reporter.reports[0]);
    if (content("a.txt") != "a.txt" || content("rw/b.txt") != "b.txt") out += "files; ";
    if (Names(list) != Strings{"a.txt"}) out += "list; ";
    return out;
  });
  EXPECT_EQ(problems, "");
}

// The rows are still in the list while their paths lead nowhere. Done rows would be taken off the
// list here, so a count of two shows that failed ones are not.
TEST_F(ApplyChangesTest, AFolderGoneSinceTheListingFailsEachEntryAndLosesNothing) {
  dir.mkdir("listed");
  dir.write("listed/a.txt", "A");
  dir.write("listed/b.txt", "B");
  list.ScanFolder(dir.file("listed"));
  list.CheckAll();
  for (const std::string name : {"a.txt", "b.txt"}) test::EntryNamed(list, name).NewName = "new " + name;
  ASSERT_EQ(::rename(dir.file("listed").c_str(), dir.file("moved").c_str()), 0);
  EXPECT_EQ(ApplyChanges(list, dir.file("listed"), Options(false, true), reporter), (TApplyOutcome{0, 2}));
  EXPECT_EQ(reporter.reports,
            (Strings{FileErrorText(dir.file("listed/a.txt"), dir.file("listed/new a.txt"), ENOENT),
                     FileErrorText(dir.file("listed/b.txt"), dir.file("listed/new b.txt"), ENOENT)}));
  EXPECT_EQ(content("moved/a.txt"), "A");
  EXPECT_EQ(list.Count(), 2u);
}

// Both rows fail in both runs because c.txt is taken, which gives two reports a run. The first one
// shown switches the rest off: reports are still counted, 2 and then 4, but shown stays at 1.
// ApplyChanges leaves the silence as it finds it, so whoever wants it ended must do so.
TEST_F(ApplyChangesTest, SilenceChosenDuringApplyChangesLastsIntoTheNextRun) {
  Files({"a.txt", "b.txt", "c.txt"});
  Plan("a.txt", "c.txt");
  Plan("b.txt", "c.txt");
  reporter.silenceOnReport = true;
  ApplyChanges(list, dir.path(), Options(false, false), reporter);
  EXPECT_EQ(reporter.reports.size(), 2u);
  EXPECT_EQ(reporter.shown.size(), 1u);
  EXPECT_TRUE(reporter.Silenced());
  reporter.silenceOnReport = false;
  ApplyChanges(list, dir.path(), Options(false, false), reporter);
  EXPECT_EQ(reporter.reports.size(), 4u);
  EXPECT_EQ(reporter.shown.size(), 1u);  // still silent
  EXPECT_TRUE(reporter.Silenced());
}

}  // namespace
}  // namespace velkaro
