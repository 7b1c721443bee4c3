// The undo journal as written and read back: every path as it was, whether it
// lies inside the folder (written relative to it), outside it, or spells the
// folder itself; and journals of the first format, paths in full.
#include "files/UndoJournal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace velkaro {
namespace {

class UndoJournalTest : public ::testing::Test {
 protected:
  std::string journals() const { return journalDir.path() + "/"; }
  std::string folder() const { return dir.path() + "/"; }
  test::TempDir journalDir, dir;
};

TEST_F(UndoJournalTest, EveryPathComesBackAsItWasWritten) {
  const std::string f = folder();
  const std::string beside = dir.path() + "2/x";  // starts like the folder, lies beside it
  const std::vector<TJournalStep> planned = {
      {TJournalStep::Move, f + "a", f + "b"},
      {TJournalStep::Folder, {}, f + "sub"},
      {TJournalStep::Move, f + "b", f + "sub/c d%"},
      {TJournalStep::Move, f + "/e", f + "./f"},  // spelled as a batch may spell them
      {TJournalStep::Move, "/elsewhere/g", f + "g"},
      {TJournalStep::Move, f + "h", beside},
      {TJournalStep::Folder, {}, f},
  };
  const TJournalStep extra{TJournalStep::Move, f + "x\ny", "/elsewhere/z"};
  TUndoJournal journal(journals(), f);
  ASSERT_TRUE(journal.Begin(planned));
  journal.Skip(1);
  journal.Extra(extra);
  ASSERT_TRUE(journal.Finish());

  const auto read = ReadJournal(journals(), f);
  ASSERT_TRUE(read);
  std::vector<TJournalStep> expected = planned;
  expected.push_back(extra);
  EXPECT_EQ(read->Steps, expected);
  EXPECT_EQ(read->Happened, (std::vector<bool>{true, false, true, true, true, true, true, true}));
  EXPECT_TRUE(read->Finished);
}

TEST_F(UndoJournalTest, AJournalWithFullPathsIsReadAsBefore) {
  const std::string f = folder();
  std::ofstream(JournalPath(journals(), f), std::ios::binary)
      << "velkaro-undo 1\nfolder " << f << "\nm " << f << "a " << f << "b%20c\nd " << f << "sub\nplan\nskip 1\nend\n";
  const auto read = ReadJournal(journals(), f);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Steps, (std::vector<TJournalStep>{{TJournalStep::Move, f + "a", f + "b c"},
                                                    {TJournalStep::Folder, {}, f + "sub"}}));
  EXPECT_EQ(read->Happened, (std::vector<bool>{true, false}));
  EXPECT_TRUE(read->Finished);
}

}  // namespace
}  // namespace velkaro
