/*
 * Applies a series, a set of rows that each name an old name, a new name and a list entry, and
 * checks the files, the list and the reports afterwards. ApplySeries finds the file by the row's
 * old name within the given folder; the entry serves only to keep the list in step. Unlike
 * ApplyChanges it takes neither options nor target folders from the preview, and it ends the
 * reporter's silence when it is done.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ApplyTestSupport.h"
#include "files/FileErrorText.h"

namespace velkaro {
namespace {

using test::EntryNamed;
using test::Names;
using Strings = std::vector<std::string>;

class ApplySeriesTest : public test::ApplyTest {
 protected:
  // Checks each named row and keeps the order given, which is the order the series starts from.
  // Each row points at the list's own entry, not at a copy, so the files must be listed first.
  std::vector<TSeriesRow> Rows(const std::vector<std::pair<std::string, std::string>>& renames) {
    std::vector<TSeriesRow> rows;
    for (const auto& [from, to] : renames) {
      list.SetChecked(test::RowOf(list, from), true);
      rows.push_back({from, to, &EntryNamed(list, from)});
    }
    return rows;
  }
};

// A row whose new name is a later row's old name waits for that row to move.
TEST_F(ApplySeriesTest, ARowWhoseNewNameIsALaterRowsOldNameGoesAfterIt) {
  Files({"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
  // Taken strictly in this order, the first row would fail with EEXIST, since IMG_2.jpg is still
  // there; the second has to free the name.
  const auto rows = Rows({{"IMG_1.jpg", "IMG_2.jpg"}, {"IMG_2.jpg", "Urlaub 2.jpg"}, {"IMG_3.jpg", "Urlaub 3.jpg"}});
  EXPECT_EQ(ApplySeries(rows, list, dir.path(), reporter), (TApplyOutcome{3, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(Names(list), (Strings{"IMG_2.jpg", "Urlaub 2.jpg", "Urlaub 3.jpg"}));
  EXPECT_EQ(list.FMarkCount(), 3);
  for (const auto& entry : list.Entries()) EXPECT_TRUE(entry->Checked) << entry->CurrentName;
  EXPECT_EQ(content("IMG_2.jpg"), "IMG_1.jpg");
  EXPECT_EQ(content("Urlaub 2.jpg"), "IMG_2.jpg");
}

TEST_F(ApplySeriesTest, ARowWhoseNewNameIsTakenOutsideTheSeriesFailsAndTheNextGoesOn) {
  Files({"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"});
  // IMG_2.jpg is in the folder but in no row, so waiting would never free its name.
  const auto rows = Rows({{"IMG_1.jpg", "IMG_2.jpg"}, {"IMG_3.jpg", "Urlaub 3.jpg"}});
  EXPECT_EQ(ApplySeries(rows, list, dir.path(), reporter), (TApplyOutcome{1, 1}));
  EXPECT_EQ(reporter.reports, (Strings{FileErrorText(folder() + "IMG_1.jpg", folder() + "IMG_2.jpg", EEXIST)}));
  EXPECT_EQ(Names(list), (Strings{"IMG_1.jpg", "IMG_2.jpg", "Urlaub 3.jpg"}));
  EXPECT_EQ(content("IMG_1.jpg"), "IMG_1.jpg");
}

TEST_F(ApplySeriesTest, IgnoresTheTargetFolderAndTheOptionsAndEndsTheSilence) {
  Files({"a.txt", "b.txt"});
  auto rows = Rows({{"a.txt", "x.txt"}, {"b.txt", "x.txt"}});
  EntryNamed(list, "a.txt").TargetFolder = folder() + "elsewhere/";
  // Silent from the start: the failure of b.txt is recorded but not shown, so the silence held
  // through the run and ended only after it.
  reporter.silenced = true;
  EXPECT_EQ(ApplySeries(rows, list, dir.path() + "/", reporter), (TApplyOutcome{1, 1}));
  EXPECT_EQ(content("x.txt"), "a.txt");
  EXPECT_TRUE(reporter.shown.empty());
  EXPECT_EQ(reporter.reports.size(), 1u);
  EXPECT_FALSE(reporter.Silenced());
  EXPECT_EQ(Names(list), (Strings{"b.txt", "x.txt"}));
}

// A new name that spells the file's own place another way through the
// folder moves nothing; a name that only starts like such a spelling is
// another file; a new name with a delimiter is no one name and is refused.
TEST_F(ApplySeriesTest, ANameSpellingTheSamePlaceMovesNothing) {
  enum TWhat { kMoves, kStays, kRefused };
  struct Case {
    std::string folder, newName;
    TWhat what;
  };
  // The folder is the text put behind the temporary folder's path, so "/./" with "a.txt" gives
  // another spelling of the file's own path.
  for (const Case& c : std::vector<Case>{{"", "./a.txt", kRefused},
                                         {"", ".//a.txt", kRefused},
                                         {"", ".a.txt", kMoves},
                                         {"", "b.txt", kMoves},
                                         {"/", "./a.txt", kRefused},
                                         {"/", "a.txt", kStays},
                                         {"/", "b.txt", kMoves},
                                         {"/./", "a.txt", kStays},
                                         {"/./", ".a.txt", kMoves}}) {
    SCOPED_TRACE(c.folder + " " + c.newName);
    Files({"a.txt"});
    const auto rows = Rows({{"a.txt", c.newName}});
    const TApplyOutcome outcome = ApplySeries(rows, list, dir.path() + c.folder, reporter);
    EXPECT_EQ(outcome.Done, c.what == kMoves ? 1u : 0u);
    EXPECT_EQ(outcome.Unmoved, c.what == kStays ? 1u : 0u);
    EXPECT_EQ(outcome.Failed, c.what == kRefused ? 1u : 0u);
    EXPECT_EQ(test::Exists(dir.file("a.txt")), c.what != kMoves);
    // Names come up twice: a b.txt left over from the fourth case would make the seventh fail with
    // EEXIST.
    if (c.what == kMoves) std::filesystem::rename(dir.file(c.newName), dir.file("a.txt"));  // back for the next case
  }
}

TEST_F(ApplySeriesTest, ARowWhoseEntryHasLeftTheListStillRenamesItsFile) {
  Files({"a.txt", "b.txt"});
  auto rows = Rows({{"a.txt", "c.txt"}});
  // The row keeps pointing at the entry taken out here; the rename goes by the old name, and the
  // list gains no row for c.txt.
  list.RemoveEntry(EntryNamed(list, "a.txt"));
  EXPECT_EQ(ApplySeries(rows, list, dir.path(), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("c.txt"), "a.txt");
  EXPECT_EQ(Names(list), (Strings{"b.txt"}));
}

TEST_F(ApplySeriesTest, ARowNeverRenamesAnEntryOfAnotherName) {
  Files({"a.txt", "b.txt"});
  const std::vector<TSeriesRow> rows = {{"a.txt", "c.txt", &EntryNamed(list, "b.txt")}};
  EXPECT_EQ(ApplySeries(rows, list, dir.path(), reporter), (TApplyOutcome{1, 0}));
  EXPECT_EQ(content("c.txt"), "a.txt");
  // The file a.txt was renamed, but the entry given is that of b.txt. Renaming it would make the
  // list show a wrong name for an untouched file, so the list stays as it was.
  EXPECT_EQ(Names(list), (Strings{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace velkaro
