// velkaro-cli --undo: the last batch in a folder taken back from its journal,
// whichever way the folder was spelled.
#include "cli/CliFixture.h"
#include "persist/SetFile.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

class CliUndoTest : public CliFixture {};

TEST_F(CliUndoTest, TakesBackMovesIntoSubfoldersAndTheFoldersTheyMade) {
  files.write("a.txt", "A");
  files.write("b.txt", "B");
  files.mkdir("keep");
  const Lines before = tree();
  ASSERT_EQ(cli({files.path()}).Status, 0);
  ASSERT_EQ(tree(), (Lines{"a/", "a/a.txt", "b/", "b/b.txt", "keep/"}));

  // The last move first.
  const Lines expected{"b/b.txt\tb.txt\tok", "a/a.txt\ta.txt\tok"};
  // The dry run must leave the journal as it is, since the real undo further down expects the same
  // rows from it.
  const TProgramRun dry = cli({"--undo", "--dry-run", files.path()});
  EXPECT_EQ(dry.Status, 0) << dry.Err;
  EXPECT_EQ(lines(dry.Out), expected);
  EXPECT_EQ(tree(), (Lines{"a/", "a/a.txt", "b/", "b/b.txt", "keep/"}));

  // Another spelling of the same folder finds the same journal.
  const TProgramRun run = cli({"--undo", "./" + files.path().substr(files.path().rfind('/') + 1) + "/"}, "C",
                              files.path() + "/..");
  // For a folder /tmp/t the call above ran in /tmp/t/.. and named it "./t/", so the journal cannot
  // be found by comparing the argument's text.
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), expected);
  // Equal to the start means that a/ and b/ are gone, while keep/, empty as well but not made by
  // the batch, is still there.
  EXPECT_EQ(tree(), before);
  std::string content;
  ASSERT_TRUE(ReadWholeFile(files.file("a.txt"), content));
  EXPECT_EQ(content, "A");

  // Taken back once, there is nothing more.
  EXPECT_EQ(cli({"--undo", files.path()}).Status, 2);
}

TEST_F(CliUndoTest, TakesBackASeriesAndOnlyTheLastBatch) {
  files.write("x1.txt");
  files.write("x2.txt");
  ASSERT_EQ(cli({"--series", "Bild #", files.path()}).Status, 0);
  // Bild 1 becomes Foto 5 and Bild 2 becomes Foto 6. The undo below goes back to the Bild names
  // and not on to x1 and x2, which belong to the batch before.
  ASSERT_EQ(cli({"--series", "Foto #", "--start", "5", files.path()}).Status, 0);
  ASSERT_EQ(tree(), (Lines{"Foto 5.txt", "Foto 6.txt"}));
  const TProgramRun run = cli({"--undo", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"Foto 6.txt\tBild 2.txt\tok", "Foto 5.txt\tBild 1.txt\tok"}));
  EXPECT_EQ(tree(), (Lines{"Bild 1.txt", "Bild 2.txt"}));
}

TEST_F(CliUndoTest, AMoveWhoseOldNameIsTakenAgainFailsAndTheRestGoesBack) {
  files.write("a.txt");
  files.write("b.txt");
  ASSERT_EQ(cli({files.path()}).Status, 0);
  // Takes the old name again before the undo. b.txt was moved last and goes back first; the row
  // for a.txt then fails without overwriting the new file, and a/ stays because it still holds
  // a/a.txt.
  files.write("a.txt", "new");
  const TProgramRun run = cli({"--undo", files.path()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(lines(run.Out), (Lines{"b/b.txt\tb.txt\tok", "a/a.txt\ta.txt\tfailed: File exists"}));
  EXPECT_EQ(tree(), (Lines{"a.txt", "a/", "a/a.txt", "b.txt"}));
}

TEST_F(CliUndoTest, ADryRunLeavesNoJournalBehind) {
  files.write("a.txt");
  ASSERT_EQ(cli({"--dry-run", files.path()}).Status, 0);
  // Status 2 is also what a second undo of one batch gives: there is nothing to take back.
  EXPECT_EQ(cli({"--undo", files.path()}).Status, 2);
}

}  // namespace
}  // namespace velkaro::test
