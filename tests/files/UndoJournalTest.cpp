// The undo journal as written and read back, and as untrusted input: a
// journal that does not parse whole, names a path that leaves its folder, or
// is no regular file of ours is refused, with its line.
#include "files/UndoJournal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "files/UndoHistory.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

// Checks the journal's text format from both sides: what TUndoJournal writes is found through
// ReadHistory and read back, and hand-written texts go straight to ParseJournal. A read ends in
// one of three ways: Content, a Problem with reason and line, or neither when the plan was never
// completed. Writing follows a fixed order: Begin with the whole plan, then notes on single steps,
// then Finish. The journals and the folder they speak of are two separate temporary folders.
class UndoJournalTest : public ::testing::Test {
 protected:
  std::string journals() const { return journalDir.path() + "/"; }
  std::string folder() const { return dir.path() + "/"; }
  // Takes the last entry, as the history runs from oldest to newest. At least one journal must
  // exist, since back() on an empty list is undefined.
  std::string newest() const { return ReadHistory(journals(), folder()).back().Path; }
  test::TempDir journalDir, dir;
};

TEST_F(UndoJournalTest, EveryStepComesBackAsItWasWrittenWithItsState) {
  const std::string f = folder();
  // Steps are addressed by their place here, 0 to 4. Between them they cover a move, a new folder,
  // an exchange with two identities, and names with a blank, a percent sign and a line break.
  const std::vector<TJournalStep> planned = {
      {TJournalStep::Move, f + "a", f + "b", {1, 11}},
      {TJournalStep::Folder, {}, f + "sub d%", {}},
      {TJournalStep::Move, f + "b", f + "sub d%/c\nd", {1, 12}},
      {TJournalStep::Exchange, f + "e", f + "g", {1, 13}, {1, 14}},
      {TJournalStep::Move, f + "h", f + "i", {2, 15}},
  };
  const TJournalStep extra{TJournalStep::Move, f + "x y", f + "z", {1, 16}};
  TUndoJournal journal(journals(), f);
  ASSERT_TRUE(journal.Begin(planned));
  journal.Skip(1);
  // Cuts off step 4 and whatever follows it in the plan; the extra step added next is not
  // affected.
  journal.CutFrom(4);
  journal.Extra(extra);
  ASSERT_TRUE(journal.Finish());

  const TJournalRead read = ReadJournalFile(newest(), f);
  ASSERT_TRUE(read.Content) << read.Problem->Reason << " line " << read.Problem->Line;
  std::vector<TJournalStep> expected = planned;
  expected.push_back(extra);
  // Skipped steps stay in the list, so the numbers keep their meaning; the extra step is appended
  // as number 5.
  EXPECT_EQ(read.Content->Steps, expected);
  using S = TStepState;
  // Step 1 was skipped and step 4 cut off, and both read as Skipped. The others were never
  // mentioned, yet count as Done because the journal was finished.
  EXPECT_EQ(read.Content->States, (std::vector<S>{S::Done, S::Skipped, S::Done, S::Done, S::Skipped, S::Done}));
  EXPECT_TRUE(read.Content->Finished);
}

TEST_F(UndoJournalTest, AKilledBatchLeavesItsUnannouncedStepsPending) {
  const std::string f = folder();
  const std::string head = "velkaro-undo 3\nfolder " + f + "\ninodes 0\nm a b 1:2\nm c d 1:3\nm e g 1:4\nplan\n";
  // The last line breaks off in the middle of a word, as a kill during a write can leave it. It is
  // ignored and not refused as damage.
  const TJournalRead read = ParseJournal(head + "done 0\nundone 0\nskip 1\nredone 0\ndon", f);
  ASSERT_TRUE(read.Content);
  using S = TStepState;
  // For step 0 the latest line wins: done, undone, then redone gives Done. Step 2 has no line, and
  // without an end it stays Pending.
  EXPECT_EQ(read.Content->States, (std::vector<S>{S::Done, S::Skipped, S::Pending}));
  EXPECT_FALSE(read.Content->Finished);
  EXPECT_FALSE(read.Content->StableInodes);
  // A plan cut off before its end never started a batch.
  const TJournalRead unplanned = ParseJournal(head.substr(0, head.size() - 5), f);
  EXPECT_FALSE(unplanned.Content);
  // Neither content nor problem: an incomplete plan is not damage, just nothing to undo.
  EXPECT_FALSE(unplanned.Problem);
}

TEST_F(UndoJournalTest, ADamagedOrHostileJournalIsRefusedWithItsLine) {
  const std::string f = folder();
  const std::string head = "velkaro-undo 3\nfolder " + f + "\ninodes 1\n";
  const struct {
    const char* what;
    std::string text;
    std::size_t line;
  } cases[] = {
      {"an unknown format", "velkaro-undo 9\nfolder " + f + "\ninodes 1\nplan\n", 1},
      {"another folder", "velkaro-undo 3\nfolder /elsewhere/\ninodes 1\nplan\n", 2},
      {"no inode line", "velkaro-undo 3\nfolder " + f + "\nplan\n", 3},
      {"an absolute target", head + "m a /etc/passwd 1:2\nplan\n", 4},
      {"an absolute source", head + "m /tmp/x a 1:2\nplan\n", 4},
      {"a parent element", head + "m a ../a 1:2\nplan\n", 4},
      {"a parent element below a folder", head + "m a sub/../../a 1:2\nplan\n", 4},
      {"two levels of folders", head + "m a s/t/a 1:2\nplan\n", 4},
      {"a folder below a folder", head + "d s/t\nplan\n", 4},
      {"a folder that is F", head + "d .\nplan\n", 4},
      {"an empty name", head + "m a s/ 1:2\nplan\n", 4},
      {"an escaped slash going up", head + "m a %2E%2E/a 1:2\nplan\n", 4},
      {"an escaped NUL", head + "m a b%00c 1:2\nplan\n", 4},
      {"a broken escape", head + "m a b%G1 1:2\nplan\n", 4},
      {"no identity", head + "m a b\nplan\n", 4},
      {"a bad identity", head + "m a b 1-2\nplan\n", 4},
      {"an unknown step", head + "r a b 1:2\nplan\n", 4},
      {"a stray field", head + "m a b 1:2 3\nplan\n", 4},
      {"a skip beyond the plan", head + "m a b 1:2\nplan\nskip 1\nend\n", 6},
      {"a skip of no number", head + "m a b 1:2\nplan\nskip x\nend\n", 6},
      {"a garbage line", head + "m a b 1:2\nplan\nend\nhello\n", 7},
      {"a step after the end", head + "m a b 1:2\nplan\nend\nm c d 1:3\n", 7},
  };
  for (const auto& c : cases) {
    const TJournalRead read = ParseJournal(c.text, f);
    EXPECT_FALSE(read.Content) << c.what;
    // Has to stop the test here, since the next line reads through Problem.
    ASSERT_TRUE(read.Problem) << c.what;
    EXPECT_EQ(read.Problem->Line, c.line) << c.what;
  }
}

TEST_F(UndoJournalTest, OnlyARegularFileOfBoundedSizeIsRead) {
  const std::string f = folder();
  const std::string target = dir.path() + "/target";
  // A valid journal, so the refusal through the link can only come from the link; the last check
  // reads the same file directly.
  dir.write("target", "velkaro-undo 3\nfolder " + f + "\ninodes 1\nplan\nend\n");
  const std::string link = journals() + "link.journal";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  EXPECT_TRUE(ReadJournalFile(link, f).Problem) << "through a link";
  const std::string fifo = journals() + "fifo.journal";
  // A plain open for reading would wait here until somebody opened the other end for writing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(ReadJournalFile(fifo, f).Problem) << "a FIFO, without hanging";
  EXPECT_TRUE(ReadJournalFile("/dev/zero", f).Problem) << "a device";
  const std::string sparse = journals() + "sparse.journal";
  {
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // One byte above the limit, set by length alone, so hardly any disk space is used.
    ASSERT_EQ(::ftruncate(fd, off_t(kMaxJournalBytes) + 1), 0);
    ::close(fd);
  }
  const TJournalRead large = ReadJournalFile(sparse, f);
  ASSERT_TRUE(large.Problem) << "larger than any batch writes";
  // The reason must speak of the size: a file of zero bytes would fail to parse as well, and a
  // Problem alone would not show which check refused it.
  EXPECT_NE(large.Problem->Reason.find("groß"), std::string::npos);
  EXPECT_TRUE(ReadJournalFile(target, f).Content) << "the file itself";
}

TEST_F(UndoJournalTest, ANewJournalIsAPrivateFileCreatedAfreshNeverThroughALink) {
  const std::string f = folder();
  TUndoJournal first(journals(), f);
  // An empty plan is enough to create the file and its folder.
  ASSERT_TRUE(first.Begin({}));
  ASSERT_TRUE(first.Finish());
  const std::string path = newest();
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string history = path.substr(0, path.rfind('/'));
  ASSERT_EQ(::stat(history.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A link planted as the newest journal is not read through, and the next
  // journal is a file of its own beside it.
  const std::string victim = dir.path() + "/victim";
  dir.write("victim", "velkaro-undo 3\nfolder " + f + "\ninodes 1\nplan\nend\n");
  // The number places it after the first journal, so newest() returns the link.
  const std::string planted = history + "/00000002.journal";
  ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
  EXPECT_TRUE(ReadJournalFile(newest(), f).Problem);
  TUndoJournal second(journals(), f);
  ASSERT_TRUE(second.Begin({}));
  ASSERT_TRUE(second.Finish());
  // The second journal took another name, sorted after the planted one, instead of opening what
  // was already there.
  EXPECT_NE(newest(), planted);
  struct stat link;
  // lstat looks at the link itself; stat would follow it and describe the victim.
  ASSERT_EQ(::lstat(planted.c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  std::string kept;
  ASSERT_TRUE(test::ReadWholeFile(victim, kept));
  // The victim ends with a single "end" line; a Finish written through the link onto its tail
  // would have added a second.
  EXPECT_EQ(kept.find("end\nend"), std::string::npos);
}

}  // namespace
}  // namespace velkaro
