// The progress hook of the three batch commands: called after every file, and
// a stop leaves the files done, the rest untouched and unreported.
#include <gtest/gtest.h>

#include "ApplyTestSupport.h"
#include "RecordingProgress.h"
#include "files/BatchProgress.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

class BatchProgressTest : public test::ApplyTest {
 protected:
  // Four files; the second one's target is taken, so a failure comes before a stop.
  // "nur Verzeichnisse anlegen" makes the folders A to D, and B is taken too.
  void FourWithOneClash() {
    Files({"a.txt", "b.txt", "c.txt", "d.txt", "taken.txt", "B"});
    for (const auto& [from, to] : Renames()) Plan(from, to, std::string(1, char(from[0] - 'a' + 'A')));
  }
  static std::vector<std::pair<std::string, std::string>> Renames() {
    return {{"a.txt", "A.txt"}, {"b.txt", "taken.txt"}, {"c.txt", "C.txt"}, {"d.txt", "D.txt"}};
  }
  std::vector<TSeriesRow> SeriesRows() {
    std::vector<TSeriesRow> rows;
    for (const auto& [from, to] : Renames()) rows.push_back({from, to, &test::EntryNamed(list, from)});
    return rows;
  }
  bool exists(const std::string& name) const { return test::Exists(dir.file(name)); }
};

enum class TCommand { ApplyChanges, CreateTargetFolders, ApplySeries };

struct StopCase {
  const char* name;
  TCommand command;
  Strings there;     // after a stop at 2 of 4
  Strings notThere;
};

class BatchStopTest : public BatchProgressTest, public ::testing::WithParamInterface<StopCase> {
 protected:
  TApplyOutcome Run(TBatchHooks hooks) {
    switch (GetParam().command) {
      case TCommand::ApplyChanges: return ApplyChanges(list, dir.path(), Options(false, false), reporter, hooks);
      case TCommand::CreateTargetFolders: return CreateTargetFolders(list, Options(false, false), reporter, hooks);
      case TCommand::ApplySeries: break;
    }
    return ApplySeries(SeriesRows(), list, dir.path(), reporter, hooks);
  }
};

TEST_P(BatchStopTest, StopsAfterTheFileInHandAndReportsNothingForTheRest) {
  FourWithOneClash();
  test::RecordingProgress progress(2);
  EXPECT_EQ(Run({.Progress = &progress}), (TApplyOutcome{1, 1, true}));
  EXPECT_EQ(progress.calls, (Strings{"1/4", "2/4"}));
  EXPECT_EQ(reporter.reports.size(), 1u);  // the clash of the second file only
  for (const auto& name : GetParam().there) EXPECT_TRUE(exists(name)) << name;
  for (const auto& name : GetParam().notThere) EXPECT_FALSE(exists(name)) << name;
}

TEST_P(BatchStopTest, RunsToItsEndWhenNeverStopped) {
  FourWithOneClash();
  test::RecordingProgress progress;
  EXPECT_EQ(Run({.Progress = &progress}), (TApplyOutcome{3, 1, false}));
  EXPECT_EQ(progress.calls, (Strings{"1/4", "2/4", "3/4", "4/4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchStopTest,
    ::testing::Values(StopCase{"ApplyChanges", TCommand::ApplyChanges, {"A.txt", "b.txt", "c.txt", "d.txt"},
                               {"a.txt", "C.txt", "D.txt"}},
                      StopCase{"CreateTargetFolders", TCommand::CreateTargetFolders, {"A"}, {"C", "D"}},
                      StopCase{"ApplySeries", TCommand::ApplySeries, {"A.txt", "b.txt", "c.txt", "d.txt"},
                               {"a.txt", "C.txt", "D.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchProgressTest, AStopAtTheLastFileIsNoCancel) {
  FourWithOneClash();
  test::RecordingProgress progress(4);
  EXPECT_EQ(ApplyChanges(list, dir.path(), Options(false, false), reporter, {.Progress = &progress}),
            (TApplyOutcome{3, 1, false}));
}

}  // namespace
}  // namespace velkaro
