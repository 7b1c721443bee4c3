/*
 * Runs CreateTargetFolders against real folders on disk and checks its made and failed counts, the
 * reports and the entries left in the list. Each test lays out files, plans a target folder for
 * some, then makes the call. The second Options flag decides whether entries whose folder was made
 * leave the list.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ApplyTestSupport.h"
#include "files/ClashMarks.h"
#include "platform/SystemError.h"

namespace velkaro {
namespace {

using test::Names;
using Strings = std::vector<std::string>;

class CreateTargetFoldersTest : public test::ApplyTest {};

TEST_F(CreateTargetFoldersTest, WithNothingCheckedOnlyTheSilenceIsCleared) {
  Files({"a.txt"});
  reporter.silenced = true;
  // Even with removal switched on, the unchecked entry stays.
  EXPECT_EQ(CreateTargetFolders(list, Options(true, true), reporter), (TApplyOutcome{0, 0}));
  EXPECT_FALSE(reporter.Silenced());
  EXPECT_EQ(Names(list), (Strings{"a.txt"}));
}

TEST_F(CreateTargetFoldersTest, CreatesEachFolderAndReportsOnlyTheSystemTextOnFailure) {
  Files({"a.txt", "b.txt", "c.txt", "d.txt"});
  dir.mkdir("exists");
  Plan("a.txt", "a.txt", "new");
  Plan("b.txt", "b.txt", "exists");
  Plan("c.txt", "c.txt", "missing/deeper");  // two names: refused, no folder made at all
  // Only "new" is made; "exists" and "missing/deeper" are the two failures.
  EXPECT_EQ(CreateTargetFolders(list, Options(true, false), reporter), (TApplyOutcome{1, 2}));
  EXPECT_TRUE(test::Exists(dir.file("new")));
  EXPECT_FALSE(test::Exists(dir.file("missing")));
  // The EEXIST report carries no path, while the refused name puts its path before the reason.
  EXPECT_EQ(reporter.reports,
            (Strings{SystemErrorText(EEXIST), dir.file("missing/deeper") + "\r\r" + RefusalText(TClash::Slash)}));
  EXPECT_EQ(Names(list), (Strings{"a.txt", "b.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(content("a.txt"), "a.txt");  // no file moves
}

TEST_F(CreateTargetFoldersTest, AutoDelRemovesTheEntriesWhoseFolderWasMade) {
  Files({"a.txt", "b.txt", "c.txt"});
  dir.mkdir("exists");
  Plan("a.txt", "a.txt", "x");
  Plan("b.txt", "b.txt", "exists");
  Plan("c.txt", "c.txt", "y");
  EXPECT_EQ(CreateTargetFolders(list, Options(true, true), reporter), (TApplyOutcome{2, 1}));
  EXPECT_EQ(Names(list), (Strings{"b.txt"}));
  // The failed entry still counts as marked, so a later run can retry it.
  EXPECT_EQ(list.FMarkCount(), 1);
}

TEST_F(CreateTargetFoldersTest, ABatchThatStartsSilencedStaysSilentAndEndsTheSilence) {
  Files({"a.txt", "b.txt"});
  dir.mkdir("exists");
  Plan("a.txt", "a.txt", "exists");
  Plan("b.txt", "b.txt", "exists");
  reporter.silenced = true;
  CreateTargetFolders(list, Options(true, false), reporter);
  EXPECT_EQ(reporter.reports.size(), 2u);  // stored in the dialog all the same
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_FALSE(reporter.Silenced());
  // Both folders still exist, so the same two failures recur, now shown because the first run
  // ended the silence.
  CreateTargetFolders(list, Options(true, false), reporter);
  EXPECT_EQ(reporter.shown.size(), 2u);
}

}  // namespace
}  // namespace velkaro
