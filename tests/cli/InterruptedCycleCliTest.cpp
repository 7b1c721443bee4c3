// A batch killed in the middle of a cycle leaves one file under a hidden
// temporary name. velkaro-cli puts it back from the journal before its next
// real batch lists the folder; a dry run changes nothing at all, not that
// name and not a leftover of an interrupted case-only rename either.
#include <filesystem>
#include <map>
#include <set>

#include "cli/CliFixture.h"
#include "files/ApplyChanges.h"
#include "files/KillSwitch.h"
#include "files/MoveBatch.h"
#include "files/RecordingReporter.h"
#include "files/TreeSnapshot.h"
#include "files/UndoJournal.h"
#include "platform/TemporaryName.h"

namespace velkaro::test {
namespace {

using Tree = std::map<std::string, std::string>;

class InterruptedCycleCliTest : public CliFixture {
 protected:
  // a -> b -> c -> a, killed right after a's file went to its temporary
  // name, with the journal where both programs keep them; and a file left
  // under the name a case-only rename gives for a moment.
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) files.write(name, name);
    // Named by a process that has ended, as a killed one would have.
    ASSERT_EQ(
        RunInChild({}, [&](IBatchProgress*) { return files.write(TemporaryName("x.txt", 7), "x.txt").empty(); }).Code,
        0);
    std::filesystem::create_directories(configFolder());
    const std::string folder = files.path() + "/";
    TEntryList list;
    list.ScanFolder(folder, nullptr, /*recover=*/false);
    const ChildEnd end = RunInChild({1, false}, [&](IBatchProgress* progress) {
      TUndoJournal journal(configFolder() + "/", folder);
      RecordingReporter reporter;
      const std::vector<TSeriesRow> rows{{"a", "b", nullptr}, {"b", "c", nullptr}, {"c", "a", nullptr}};
      ApplySeries(rows, list, folder, reporter, {.Progress = progress, .Journal = &journal});
      return 0;
    });
    ASSERT_TRUE(end.Killed);
    killed = Snapshot(files.path());
    ASSERT_EQ(killed.size(), 4u);
    ASSERT_EQ(HiddenNames(killed), 2u) << "one swap name and one case-only leftover";
  }
  static std::size_t HiddenNames(const Tree& tree) {
    std::size_t hidden = 0;
    for (const auto& [name, content] : tree) hidden += IsSwapName(name) || ReadTemporaryName(name).Ours;
    return hidden;
  }
  static std::multiset<std::string> Contents(const Tree& tree) {
    std::multiset<std::string> contents;
    for (const auto& [name, content] : tree) contents.insert(content);
    return contents;
  }

  Tree killed;
};

TEST_F(InterruptedCycleCliTest, ADryRunLeavesTheTemporaryNamesAsTheyAre) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--dry-run", files.path()},
                                               {"--dry-run", "--series", "n#", files.path()},
                                               {"--dry-run", "--undo", files.path()}}) {
    SCOPED_TRACE(args.front() + " " + args[1]);
    const TProgramRun run = cli(args);
    EXPECT_NE(run.Status, 2) << run.Err;
    EXPECT_EQ(Snapshot(files.path()), killed);
  }
}

TEST_F(InterruptedCycleCliTest, TheNextBatchPutsTheFilesBackBeforeItRuns) {
  const TProgramRun run = cli({"--series", "n#", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const Tree after = Snapshot(files.path());
  EXPECT_EQ(HiddenNames(after), 0u);
  EXPECT_EQ(after.size(), 4u);
  EXPECT_EQ(Contents(after), Contents(killed)) << "no file lost";
  // The series taken back: the cycle is where it was before it was begun.
  const TProgramRun undo = cli({"--undo", files.path()});
  EXPECT_EQ(undo.Status, 0) << undo.Err;
  EXPECT_EQ(Snapshot(files.path()), (Tree{{"a", "a"}, {"b", "b"}, {"c", "c"}, {"x.txt", "x.txt"}}));
}

}  // namespace
}  // namespace velkaro::test
