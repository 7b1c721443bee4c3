// Swaps, chains and cycles: every row whose name is free in the end gets it,
// nothing is replaced, and no temporary name stays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "ApplyTestSupport.h"
#include "files/FileErrorText.h"
#include "files/MoveOrder.h"

namespace velkaro {
namespace {

using test::Names;
using Strings = std::vector<std::string>;

// One ordering case, with rows given by index. A step pairs a row with a number that is 0 except
// on the first row of a cycle, where it is the cycle's length: a swap gives {0, 2} and then {1,
// 0}.
struct OrderCase {
  const char* name;
  // holder[i] is the row that still carries the name row i wants, so that row has to move before
  // row i.
  std::vector<std::size_t> holder;  // kNoRow: none
  std::vector<TMoveStep> steps;
};

class MoveOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MoveOrderTest, PutsEachHolderFirstAndKeepsListOrderOtherwise) {
  TClashAnalysis analysis;
  analysis.Holder = GetParam().holder;
  analysis.Marks.assign(analysis.Holder.size(), TClash::None);
  EXPECT_EQ(OrderMoves(analysis), GetParam().steps);
}

constexpr std::size_t X = kNoRow;

// ChainPulledForward shows both rules at once: row 1 waits for row 3, so row 3 is pulled up
// directly before it, while rows 0 and 2 keep their places around the pair. The cycles here start
// at their first row in the list and follow the holders from there.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOrderTest,
    ::testing::Values(OrderCase{"NoChains", {X, X, X}, {{0, 0}, {1, 0}, {2, 0}}},
                      OrderCase{"ChainAgainstListOrder", {1, 2, X}, {{2, 0}, {1, 0}, {0, 0}}},
                      OrderCase{"ChainInListOrder", {X, 0, 1}, {{0, 0}, {1, 0}, {2, 0}}},
                      OrderCase{"Swap", {1, 0}, {{0, 2}, {1, 0}}},
                      OrderCase{"CycleAfterAPlainRow", {X, 2, 3, 1}, {{0, 0}, {1, 3}, {2, 0}, {3, 0}}},
                      OrderCase{"ChainPulledForward", {X, 3, X, X}, {{0, 0}, {3, 0}, {1, 0}, {2, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ChainedMovesTest : public test::ApplyTest {
 protected:
  // directory_iterator gives no fixed order, hence the sort. It lists hidden names too, so a
  // leftover temporary file would show up in the comparison.
  Strings onDisk() const {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ChainedMovesTest, ASwapSucceedsAndLeavesNoTemporaryName) {
  Files({"a", "b"});
  Plan("a", "b");
  Plan("b", "a");
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{2, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(content("a"), "b");
  EXPECT_EQ(content("b"), "a");
  EXPECT_EQ(onDisk(), (Strings{"a", "b"}));
}

TEST_F(ChainedMovesTest, ChainsAndCyclesBesideClashesEndAsTheMarksSaid) {
  Files({"1", "2", "3", "c1", "c2", "c3", "k", "taken", "x"});
  Plan("1", "2");  // chain against list order: 3 -> 4 first, then 2 -> 3, then 1 -> 2
  Plan("2", "3");
  Plan("3", "4");
  Plan("c1", "c2");  // a cycle of three
  Plan("c2", "c3");
  Plan("c3", "c1");
  Plan("k", "taken");  // a chain that ends in a taken name moves nothing
  Plan("x", "k");
  // k wants a name that no row frees, and x wants k, which therefore stays taken. The other six
  // rows end on a freed or new name.
  EXPECT_EQ(MarkClashes(list, dir.path(), false), 2u);
  EXPECT_EQ(test::EntryNamed(list, "x").Clash, TClash::Exists);
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter), (TApplyOutcome{6, 2}));
  EXPECT_EQ(reporter.reports, (Strings{FileErrorText(folder() + "k", folder() + "taken", EEXIST),
                                       FileErrorText(folder() + "x", folder() + "k", EEXIST)}));
  // Each pair is a name on disk now and the name that file started with, which is also its
  // content.
  for (const auto& [name, was] : std::vector<std::pair<std::string, std::string>>{
           {"2", "1"}, {"3", "2"}, {"4", "3"}, {"c2", "c1"}, {"c3", "c2"}, {"c1", "c3"}, {"k", "k"}, {"x", "x"}}) {
    EXPECT_EQ(content(name), was) << name;
  }
  EXPECT_EQ(onDisk(), (Strings{"2", "3", "4", "c1", "c2", "c3", "k", "taken", "x"}));
}

TEST_F(ChainedMovesTest, ALongChainListedBackwardsMovesEveryFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("f" + std::to_string(1000 + i));
  Files(names);
  // Each target is the next row's current name, up to f1199 -> f1200, the only free one, so the
  // moves must run from the last row to the first.
  for (int i = 0; i < 200; ++i) Plan(names[i], "f" + std::to_string(1001 + i));
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, true), reporter), (TApplyOutcome{200, 0}));
  EXPECT_EQ(content("f1001"), "f1000");
  EXPECT_EQ(content("f1200"), "f1199");
  EXPECT_FALSE(test::Exists(dir.file("f1000")));
}

// A file that vanished after the preview makes a step of the cycle fail: the
// steps done are turned back and every row of the cycle reports the failure,
// for a swap (one exchange) and for a longer cycle (through a temporary name).
TEST_F(ChainedMovesTest, AFailedStepOfACycleTakesTheCycleBack) {
  const struct {
    Strings names;  // each row renames names[i] to names[i + 1], the last to the first
  } cases[] = {{{"a", "gone"}}, {{"a", "b", "gone"}}};
  for (const auto& c : cases) {
    test::TempDir fresh;
    for (const std::string& name : c.names) fresh.write(name, name);
    TEntryList cycle;
    cycle.ScanFolder(fresh.path());
    std::vector<TSeriesRow> rows;
    Strings expected;
    const std::string f = fresh.path() + "/";
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      const std::string& to = c.names[(i + 1) % c.names.size()];
      rows.push_back({c.names[i], to, &test::EntryNamed(cycle, c.names[i])});
      expected.push_back(FileErrorText(f + c.names[i], f + to, ENOENT));
    }
    ASSERT_EQ(::unlink(fresh.file("gone").c_str()), 0);
    test::RecordingReporter errors;
    EXPECT_EQ(ApplySeries(rows, cycle, fresh.path(), errors), (TApplyOutcome{0, c.names.size()}));
    std::sort(errors.reports.begin(), errors.reports.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(errors.reports, expected);
    for (std::size_t i = 0; i + 1 < c.names.size(); ++i) {
      std::string content;
      ASSERT_TRUE(test::ReadWholeFile(fresh.file(c.names[i]), content));
      EXPECT_EQ(content, c.names[i]);
      EXPECT_EQ(test::EntryNamed(cycle, c.names[i]).CurrentName, c.names[i]);
    }
    const auto left = std::distance(std::filesystem::directory_iterator(fresh.path()), {});
    EXPECT_EQ(std::size_t(left), c.names.size() - 1) << "no temporary name left";
  }
}

}  // namespace
}  // namespace velkaro
