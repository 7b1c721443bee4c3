// Batches on a FAT image through FUSE (no stable inodes, no hard links, no
// RENAME_NOREPLACE, case folded), killed by SIGKILL at moments spread over
// the whole batch and undone afterwards by another process: every name,
// spelled byte for byte as before, holds its own file again, and no
// temporary name is left. Where inodes prove nothing, the undo goes by the
// lines the batch wrote as it went.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/ApplyChanges.h"
#include "files/KillSwitch.h"
#include "files/RecordingReporter.h"
#include "files/TreeSnapshot.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "platform/TemporaryName.h"
#include "support/FatImage.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;  // names as the folder lists them, byte for byte
using Moves = std::vector<std::pair<std::string, std::string>>;

std::string Numbered(const char* format, int i) {
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

std::string Lower(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Every listed entry's new name, as the window's list hands them over.
TApplyOutcome ApplyMoves(TEntryList& list, const std::string& folder, const Moves& moves, TBatchHooks hooks) {
  const std::map<std::string, std::string> newName(moves.begin(), moves.end());
  list.CheckAll();
  for (const TNameEntry* item : list.Entries()) {
    auto& entry = const_cast<TNameEntry&>(*item);
    const auto it = newName.find(entry.CurrentName.str());
    entry.NewName = it != newName.end() ? it->second : entry.CurrentName.str();
    entry.TargetFolder = folder;
  }
  TRenameSet set;
  set.AutoVerzeichnis = false;
  test::RecordingReporter reporter;
  return ApplyChanges(list, folder, set, reporter, hooks);
}

struct FatKind {
  const char* Name;
  Moves Plan;  // old name -> new name; every old name is a file
};

Moves Renamed(int count, const char* from, const std::function<std::string(const std::string&)>& to) {
  Moves moves;
  for (int i = 0; i < count; ++i) {
    const std::string name = Numbered(from, i);
    moves.emplace_back(name, to(name));
  }
  return moves;
}

Moves Cycles(int count, int length) {
  Moves moves;
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < length; ++k)
      moves.emplace_back(Numbered("C%02d_", i) + char('A' + k), Numbered("C%02d_", i) + char('A' + (k + 1) % length));
  return moves;
}

const FatKind kKinds[] = {
    {"plain renames", Renamed(24, "F_%02d.TXT", [](const std::string& n) { return "G" + n.substr(1); })},
    {"case only", Renamed(24, "A_%02d.TXT", Lower)},
    {"swaps", Cycles(4, 2)},
    {"cycles of three", Cycles(3, 3)},
};

class FatBatch : public ::testing::Test {
 protected:
  explicit FatBatch(const FatKind& kind) : kind_(kind) {}
  const FatKind& kind() const { return kind_; }
  // A fresh image whose folder DCIM holds the kind's files, each holding its
  // own name (written before mounting: see CaseInsensitiveTest). The names
  // fit 8.3 in capitals, as the image's short names keep them.
  void Mount() {
    test::TempDir seed;
    seed.mkdir("DCIM");
    for (const auto& [name, target] : kind().Plan) seed.write("DCIM/" + name, name);
    fat = std::make_unique<test::FatImage>();
    const std::string failure = fat->Mount(seed.file("DCIM"));
    ASSERT_EQ(failure, "") << failure;
  }
  std::string folder() const { return fat->file("DCIM") + "/"; }
  Tree tree() const { return test::Snapshot(fat->file("DCIM")); }

  test::ChildEnd batchInChild(const std::string& journals, test::KillMoment moment) const {
    return test::RunInChild(moment, [&](IBatchProgress* progress) {
      TEntryList list;
      list.ScanFolder(folder());
      TUndoJournal journal(journals, folder());
      return ApplyMoves(list, folder(), kind().Plan, {.Progress = progress, .Journal = &journal}).Failed == 0 ? 0 : 1;
    });
  }
  test::ChildEnd undoInChild(const std::string& journals, test::KillMoment moment) const {
    return test::RunInChild(moment, [&](IBatchProgress* progress) {
      test::RecordingReporter reporter;
      return UndoLastBatch(journals, folder(), reporter, {.Progress = progress}).Failed == 0 ? 0 : 1;
    });
  }
  // What the undo (or redo) reported, if anything.
  std::string undo(const std::string& journals, bool redo = false) const {
    test::RecordingReporter reporter;
    const TApplyOutcome outcome =
        redo ? RedoLastUndo(journals, folder(), reporter) : UndoLastBatch(journals, folder(), reporter);
    std::string text;
    for (std::size_t i = 0; i < reporter.reports.size() && i < 3; ++i) text += " [" + reporter.reports[i] + "]";
    if (outcome.Failed != 0) text += " failed " + std::to_string(outcome.Failed);
    return text;
  }

  std::unique_ptr<test::FatImage> fat;

 private:
  const FatKind& kind_;
};

class KilledBatchFat : public FatBatch, public ::testing::WithParamInterface<std::size_t> {
 protected:
  KilledBatchFat() : FatBatch(kKinds[GetParam()]) {}
};


TEST_P(KilledBatchFat, UndoAfterAKillAnywhereRestoresTheTree) {
  Mount();
  if (HasFatalFailure()) return;
  const Tree before = tree();
  std::size_t events = 0;
  {
    // Once whole: how many events it has; undone, redone and undone again.
    test::TempDir journals;
    const test::ChildEnd end = batchInChild(journals.path() + "/", {});
    EXPECT_EQ(end.Code, 0);
    events = end.Events;
    const Tree after = tree();
    EXPECT_NE(after, before);
    EXPECT_EQ(undo(journals.path() + "/"), "");
    EXPECT_EQ(tree(), before) << test::TreeDifference(before, tree());
    EXPECT_EQ(undo(journals.path() + "/", /*redo=*/true), "");
    EXPECT_EQ(tree(), after) << test::TreeDifference(after, tree());
    EXPECT_EQ(undo(journals.path() + "/"), "");
    ASSERT_EQ(tree(), before) << test::TreeDifference(before, tree());
  }
  ASSERT_GT(events, 0u);
  std::string problems;
  for (const test::KillMoment moment : test::SpreadOver(events, 20)) {
    test::TempDir journals;
    const std::string at = std::string(moment.Before ? "before" : "after") + " event " + std::to_string(moment.Event);
    if (!batchInChild(journals.path() + "/", moment).Killed) problems += "\n" + at + ": not killed";
    std::string found;
    if (const std::string reports = undo(journals.path() + "/"); !reports.empty()) found += " undo reported" + reports;
    if (const Tree now = tree(); now != before) found += " tree not as before:" + test::TreeDifference(before, now);
    if (CanUndo(journals.path() + "/", folder())) found += " still something to undo";
    if (found.empty()) continue;
    problems += "\n" + at + " of " + std::to_string(events) + ":" + found;
    Mount();  // the next moment starts from the tree as it was
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(problems, "") << kind().Name;
}

// An undo killed half way, with only the journal's lines to tell which of
// its moves happened, and made again.
TEST_P(KilledBatchFat, AnUndoKilledHalfWayIsFinishedByTheNext) {
  Mount();
  if (HasFatalFailure()) return;
  const Tree before = tree();
  std::size_t events = 0;
  {
    test::TempDir journals;
    ASSERT_EQ(batchInChild(journals.path() + "/", {}).Code, 0);
    const test::ChildEnd end = undoInChild(journals.path() + "/", {});
    EXPECT_EQ(end.Code, 0);
    ASSERT_EQ(tree(), before) << test::TreeDifference(before, tree());
    events = end.Events;
  }
  ASSERT_GT(events, 0u);
  std::string problems;
  for (const test::KillMoment moment : test::SpreadOver(events, 8)) {
    test::TempDir journals;
    const std::string at = std::string(moment.Before ? "before" : "after") + " event " + std::to_string(moment.Event);
    if (batchInChild(journals.path() + "/", {}).Code != 0) problems += "\n" + at + ": the batch failed";
    if (!undoInChild(journals.path() + "/", moment).Killed) problems += "\n" + at + ": the undo was not killed";
    std::string found;
    if (const std::string reports = undo(journals.path() + "/"); !reports.empty()) found += " undo reported" + reports;
    if (const Tree now = tree(); now != before) found += " tree not as before:" + test::TreeDifference(before, now);
    if (found.empty()) continue;
    problems += "\nundo killed " + at + " of " + std::to_string(events) + ":" + found;
    Mount();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(problems, "") << kind().Name;
}

// The smallest form: one case-only rename, killed while its file is under
// the temporary name the rename goes through; the undo made right away (as
// "velkaro-cli --undo" makes it, before any listing of the folder).
class KilledCaseOnlyRename : public FatBatch {
 protected:
  KilledCaseOnlyRename() : FatBatch(kOneFile) {}
  static inline const FatKind kOneFile{"one case-only rename", {{"A.TXT", "a.txt"}}};
};

TEST_F(KilledCaseOnlyRename, TheUndoFindsTheFileUnderItsTemporaryName) {
  Mount();
  if (HasFatalFailure()) return;
  const Tree before = tree();
  test::TempDir journals;
  // Asked without replacing, linked, renamed: the file is on its temporary name.
  ASSERT_TRUE(batchInChild(journals.path() + "/", {4, false}).Killed);
  const Tree killed = tree();
  ASSERT_EQ(killed.size(), 1u);
  ASSERT_TRUE(ReadTemporaryName(killed.begin()->first).Ours) << killed.begin()->first;
  EXPECT_EQ(undo(journals.path() + "/"), "");
  EXPECT_EQ(tree(), before) << test::TreeDifference(before, tree());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KilledBatchFat, ::testing::Range<std::size_t>(0, std::size(kKinds)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return test::TestNameOf(kKinds[info.param].Name);
                         });

}  // namespace
}  // namespace velkaro
