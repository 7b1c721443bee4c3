// velkaro-cli --undo: the last batch in a folder taken back from its journal,
// whichever way the folder was spelled.
#include "cli/CliFixture.h"
#include "persist/SetFile.h"
#include "platform/FolderLock.h"

#include <filesystem>
#include <fstream>

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Renames files through the program, then takes the batches back with --undo or carries them out
// again with --redo, comparing the printed rows and the folder's contents. Each call is a program
// run of its own, so a batch is known to the next one only through its journal under the config
// folder. Status 0 means all went through, 1 that a move failed, and 2 that the run was refused or
// had nothing to take back.
class CliUndoTest : public CliFixture {};

TEST_F(CliUndoTest, TakesBackMovesIntoSubfoldersAndTheFoldersTheyMade) {
  files.write("a.txt", "A");
  files.write("b.txt", "B");
  files.mkdir("keep");
  const Lines before = tree();
  // Without options each file moves into a subfolder named after it, a.txt to a/a.txt, so this
  // batch makes the folders a and b.
  ASSERT_EQ(cli({files.path()}).Status, 0);
  ASSERT_EQ(tree(), (Lines{"a/", "a/a.txt", "b/", "b/b.txt", "keep/"}));

  // The last move first.
  const Lines expected{"b/b.txt\tb.txt\tok", "a/a.txt\ta.txt\tok"};
  const TProgramRun dry = cli({"--undo", "--dry-run", files.path()});
  EXPECT_EQ(dry.Status, 0) << dry.Err;
  EXPECT_EQ(lines(dry.Out), expected);
  EXPECT_EQ(tree(), (Lines{"a/", "a/a.txt", "b/", "b/b.txt", "keep/"}));

  // Another spelling of the same folder finds the same journal.
  const TProgramRun run = cli({"--undo", "./" + files.path().substr(files.path().rfind('/') + 1) + "/"}, "C",
                              files.path() + "/..");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), expected);
  // The folders a and b are gone again, while keep, just as empty but not made by the batch,
  // stays.
  EXPECT_EQ(tree(), before);
  std::string content;
  ASSERT_TRUE(ReadWholeFile(files.file("a.txt"), content));
  EXPECT_EQ(content, "A");

  // Taken back once, there is nothing more.
  EXPECT_EQ(cli({"--undo", files.path()}).Status, 2);
}

TEST_F(CliUndoTest, TakesBackBatchesNewestFirstAndRedoesThem) {
  files.write("x1.txt");
  files.write("x2.txt");
  ASSERT_EQ(cli({"--series", "Bild #", files.path()}).Status, 0);
  // This batch starts from the names the first one left: Bild 1.txt becomes Foto 5.txt and Bild
  // 2.txt becomes Foto 6.txt. Two batches can now be undone one after the other.
  ASSERT_EQ(cli({"--series", "Foto #", "--start", "5", files.path()}).Status, 0);
  ASSERT_EQ(tree(), (Lines{"Foto 5.txt", "Foto 6.txt"}));
  EXPECT_EQ(cli({"--redo", files.path()}).Status, 2) << "nothing undone yet";
  const TProgramRun run = cli({"--undo", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"Foto 6.txt\tBild 2.txt\tok", "Foto 5.txt\tBild 1.txt\tok"}));
  EXPECT_EQ(tree(), (Lines{"Bild 1.txt", "Bild 2.txt"}));
  ASSERT_EQ(cli({"--undo", files.path()}).Status, 0);
  EXPECT_EQ(tree(), (Lines{"x1.txt", "x2.txt"}));
  EXPECT_EQ(cli({"--undo", files.path()}).Status, 2) << "nothing left to undo";

  const TProgramRun redo = cli({"--redo", files.path()});
  EXPECT_EQ(redo.Status, 0) << redo.Err;
  // Redo starts with the batch undone last, which is the oldest one, and runs its moves forward,
  // x1 before x2, where undo runs them backward.
  EXPECT_EQ(lines(redo.Out), (Lines{"x1.txt\tBild 1.txt\tok", "x2.txt\tBild 2.txt\tok"}));
  ASSERT_EQ(cli({"--redo", files.path()}).Status, 0);
  EXPECT_EQ(tree(), (Lines{"Foto 5.txt", "Foto 6.txt"}));
  EXPECT_EQ(cli({"--redo", files.path()}).Status, 2);
}

TEST_F(CliUndoTest, ADamagedJournalIsRefusedWithItsLineAndNothingMoves) {
  files.write("a.txt");
  ASSERT_EQ(cli({files.path()}).Status, 0);
  const Lines after = tree();
  std::string journal;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(configFolder()))
    if (entry.path().extension() == ".journal") journal = entry.path().string();
  ASSERT_FALSE(journal.empty());
  std::string text;
  ASSERT_TRUE(ReadWholeFile(journal, text));
  // The newline in the search ties the match to the start of a line, so an "m " inside a file name
  // is not hit. Replacing at step + 1 leaves that newline alone, and the line count with it.
  const std::size_t step = text.find("\nm ");
  ASSERT_NE(step, std::string::npos);
  text.replace(step + 1, 1, "q");  // the first move, line 5 after the folder it makes
  {
    // The inner block closes the stream, so the changed text is on disk before the program reads
    // the journal.
    std::ofstream out(journal, std::ios::binary | std::ios::trunc);
    out << text;
  }
  for (const char* mode : {"--undo", "--dry-run"}) {
    std::vector<std::string> args{"--undo", files.path()};
    // The second round runs --dry-run --undo: a preview must refuse the damaged journal just as
    // the real undo does.
    if (std::string(mode) == "--dry-run") args.insert(args.begin(), mode);
    const TProgramRun run = cli(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("beschädigt (Zeile 5)"), std::string::npos) << run.Err;
    EXPECT_EQ(tree(), after);
  }
}

TEST_F(CliUndoTest, AFolderHeldByAnotherBatchIsRefused) {
  files.write("a.txt");
  files.write("b.txt");
  // Moving only a.txt leaves a batch to undo and b.txt still to rename, so both runs below have
  // work to do and only the lock can stop them.
  ASSERT_EQ(cli({"--only", "a.txt", files.path()}).Status, 0);
  // Has to live until the loop is done, since the runs must meet a folder that is held.
  const TFolderLock other(files.path());
  ASSERT_TRUE(other.Held());
  for (const std::vector<std::string>& args : {std::vector<std::string>{files.path()},
                                               std::vector<std::string>{"--undo", files.path()}}) {
    const TProgramRun run = cli(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Ein anderer Stapel läuft gerade in diesem Verzeichnis"), std::string::npos) << run.Err;
  }
  EXPECT_EQ(tree(), (Lines{"a/", "a/a.txt", "b.txt"}));
}

TEST_F(CliUndoTest, AMoveWhoseOldNameIsTakenAgainFailsAndTheRestGoesBack) {
  files.write("a.txt");
  files.write("b.txt");
  ASSERT_EQ(cli({files.path()}).Status, 0);
  files.write("a.txt", "new");
  const TProgramRun run = cli({"--undo", files.path()});
  // Status 1 and not 2, because part of the undo went through: b.txt is back, while a/a.txt stays
  // in its folder rather than overwrite the new a.txt.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(lines(run.Out), (Lines{"b/b.txt\tb.txt\tok", "a/a.txt\ta.txt\tfailed: Die Datei existiert bereits"}));
  EXPECT_EQ(tree(), (Lines{"a.txt", "a/", "a/a.txt", "b.txt"}));
}

TEST_F(CliUndoTest, ADryRunLeavesNoJournalBehind) {
  files.write("a.txt");
  ASSERT_EQ(cli({"--dry-run", files.path()}).Status, 0);
  EXPECT_EQ(cli({"--undo", files.path()}).Status, 2);
}

}  // namespace
}  // namespace velkaro::test
