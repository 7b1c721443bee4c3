// The clash marks: what a batch will do with each row, read before it runs.
#include "files/ClashMarks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EntryListTestSupport.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using enum TClash;

struct MarkCase {
  const char* name;
  std::vector<std::string> files;     // on disk before; a trailing "/" makes a folder
  std::vector<std::pair<std::string, std::string>> moves;  // below the folder, list order
  std::vector<TClash> marks;
};

class ClashMarksTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ClashMarksTest, MarksEachRowAsTheBatchWillFindIt) {
  test::TempDir dir;
  for (const std::string& f : GetParam().files) {
    if (f.back() == '/') dir.mkdir(f.substr(0, f.size() - 1));
    else dir.write(f, f);
  }
  const std::string folder = dir.path() + "/";
  std::vector<TPlannedMove> moves;
  for (const auto& [from, to] : GetParam().moves) moves.push_back({folder + from, folder + to});
  const TClashAnalysis analysis = AnalyseMoves(moves, folder);
  EXPECT_EQ(analysis.Marks, GetParam().marks);
  std::size_t clashes = 0;
  for (const TClash mark : GetParam().marks) clashes += IsClash(mark);
  EXPECT_EQ(analysis.ClashCount, clashes);
}

const std::string kLong(256, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, ClashMarksTest,
    ::testing::Values(
        MarkCase{"Free", {"a"}, {{"a", "x"}}, {None}},
        MarkCase{"TakenOutsideTheBatch", {"a", "b"}, {{"a", "b"}}, {Exists}},
        MarkCase{"TakenByAFolder", {"a", "d/"}, {{"a", "d"}}, {Exists}},
        MarkCase{"TakenByAHiddenFile", {"a", ".h"}, {{"a", ".h"}}, {Exists}},
        MarkCase{"ChainInListOrder", {"a", "b"}, {{"a", "b"}, {"b", "c"}}, {None, None}},
        MarkCase{"ChainAgainstListOrder", {"a", "b"}, {{"b", "c"}, {"a", "b"}}, {None, None}},
        MarkCase{"ChainEndingInATakenName", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}, {Exists, Exists}},
        MarkCase{"Swap", {"a", "b"}, {{"a", "b"}, {"b", "a"}}, {None, None}},
        MarkCase{"CycleOfThree", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {None, None, None}},
        MarkCase{"SecondRowWithTheSameTarget", {"a", "b"}, {{"a", "x"}, {"b", "x"}}, {None, Duplicate}},
        MarkCase{"DuplicateOfABlockedRow", {"a", "b", "c"}, {{"a", "b"}, {"c", "b"}}, {Exists, Duplicate}},
        MarkCase{"HolderThatIsADuplicateStays", {"a", "b", "x"},
                 {{"x", "y"}, {"b", "y"}, {"a", "b"}}, {None, Duplicate, Exists}},
        MarkCase{"SameAsSource", {"a"}, {{"a", "a"}}, {SameAsSource}},
        MarkCase{"HolderThatKeepsItsName", {"a", "b"}, {{"a", "b"}, {"b", "b"}}, {Exists, SameAsSource}},
        MarkCase{"DotDot", {"a"}, {{"a", ".."}}, {NotAllowed}},
        MarkCase{"Dot", {"a"}, {{"a", "."}}, {EmptyName}},
        MarkCase{"DotInASubfolder", {"a", "s/"}, {{"a", "s/."}}, {EmptyName}},
        MarkCase{"DotElementIsNoPlace", {"a", "b"}, {{"a", "./x"}, {"b", "x"}}, {None, Duplicate}},
        MarkCase{"UpAndAway", {"a"}, {{"a", "../x"}}, {NotAllowed}},
        MarkCase{"DotDotSubfolder", {"a"}, {{"a", "../a"}}, {NotAllowed}},
        MarkCase{"Empty", {"a"}, {{"a", ""}}, {EmptyName}},
        MarkCase{"TooLong", {"a"}, {{"a", kLong}}, {TooLong}},
        MarkCase{"TooLongSubfolder", {"a"}, {{"a", kLong + "/a"}}, {TooLong}},
        MarkCase{"IntoANewSubfolder", {"a"}, {{"a", "s/a"}}, {None}},
        MarkCase{"IntoASubfolderThatHoldsTheName", {"a", "s/", "s/a"}, {{"a", "s/a"}}, {Exists}},
        MarkCase{"IntoAnExistingSubfolder", {"a", "s/"}, {{"a", "s/a"}}, {None}},
        MarkCase{"IntoASubfolderThatIsAFile", {"a", "s"}, {{"a", "s/a"}}, {Exists}},
        MarkCase{"DoubledDelimiterIsOneName", {"a", "b"}, {{"a", "/x"}, {"b", "x"}}, {None, Duplicate}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClashMarksFolderTest, ATargetOutsideTheFolderIsNotAllowed) {
  test::TempDir dir;
  dir.mkdir("f");
  dir.write("f/a", "a");
  const std::string folder = dir.file("f/");
  const TClashAnalysis analysis =
      AnalyseMoves({{folder + "a", dir.file("elsewhere")}, {folder + "a", folder}}, folder);
  EXPECT_EQ(analysis.Marks, (std::vector<TClash>{NotAllowed, EmptyName}));
}

TEST(ClashMarksFolderTest, EveryMarkHasAGermanReasonButNone) {
  EXPECT_EQ(ClashReason(None), "");
  for (const TClash mark : {SameAsSource, Exists, Duplicate, NotAllowed, EmptyName, TooLong}) {
    EXPECT_FALSE(ClashReason(mark).empty());
  }
  EXPECT_FALSE(IsClash(SameAsSource));
  EXPECT_TRUE(IsClash(Duplicate));
}

// The marks take the folder's names from the listing while the folder is as
// it was listed; a name that came after the listing must count all the same,
// whether the kept names came from the listing or not.
TEST(ClashMarksListTest, SeeANameThatCameAfterTheListing) {
  test::TempDir dir;
  dir.write("a");
  dir.write("b");
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));  // settled: the listing may be kept
  TEntryList list;
  list.ScanFolder(dir.path());
  list.CheckAll();
  for (const auto& [from, to] : {std::pair{"a", "x"}, std::pair{"b", "y"}}) {
    TNameEntry& entry = test::EntryNamed(list, from);
    entry.NewName = to;
    entry.TargetFolder = dir.path() + "/";
  }
  TFolderNameSet kept;
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &kept), 0u);
  dir.write("x");
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &kept), 1u);
  EXPECT_EQ(test::EntryNamed(list, "a").Clash, Exists);
  dir.write("y");
  TFolderNameSet fresh;
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &fresh), 2u);
  EXPECT_EQ(test::EntryNamed(list, "b").Clash, Exists);
}

}  // namespace
}  // namespace velkaro
