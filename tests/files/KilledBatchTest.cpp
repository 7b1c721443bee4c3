// Every kind of batch, run in a child process that dies by SIGKILL at moments
// spread over the whole batch, from before its first call to after its last:
// the undo made afterwards by another process (as after a restart) brings the
// tree back exactly, every name with its own content, and no folder or
// temporary name stays behind. The same for an undo and a redo that die half
// way, and a redo after a whole undo gives the tree the batch made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "KillSwitch.h"
#include "RecordingReporter.h"
#include "TreeSnapshot.h"
#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/MoveBatch.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "platform/FileOpsCalls.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using Tree = std::map<std::string, std::string>;


std::string Numbered(const char* format, int i) {
  char name[64];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

// Each file holds its own first name.
void Write(const test::TempDir& dir, const std::string& name) { dir.write(name, name); }

TRenameSet Replacing(const char* er, const char* du) {
  TRenameSet set;
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  set.ER = er;
  set.DU = du;
  return set;
}

// One kind of batch: the folder it starts from, and the batch itself as the
// program runs it (listing, preview, journal).
struct BatchKind {
  const char* Name;
  std::function<void(const test::TempDir&)> Make;
  std::function<TApplyOutcome(TEntryList&, const std::string& folder, TBatchHooks)> Run;
  // Whether its undo moves files. Taking back folders only removes them,
  // which no call of the table does: there is no moment to kill it at.
  bool UndoMoves = true;
};

TApplyOutcome ApplySet(TEntryList& list, const std::string& folder, const TRenameSet& set, TBatchHooks hooks) {
  test::RecordingReporter reporter;
  list.CheckAll();
  list.BuildPreview(set, folder);
  return ApplyChanges(list, folder, set, reporter, hooks);
}

TApplyOutcome ApplyRows(TEntryList& list, const std::string& folder,
                        const std::vector<std::pair<std::string, std::string>>& moves, TBatchHooks hooks) {
  test::RecordingReporter reporter;
  std::vector<TSeriesRow> rows;
  for (const auto& [from, to] : moves) rows.push_back({from, to, nullptr});
  return ApplySeries(rows, list, folder, reporter, hooks);
}

constexpr int kPlain = 300, kChain = 300, kPairs = 500, kTriples = 100, kSeries = 201, kSubfolders = 12,
              kPerSubfolder = 10, kFolders = 120;

// a -> b, b -> a, c -> d, d -> c, as the window's list hands them over.
TApplyOutcome SwapInPairs(TEntryList& list, const std::string& folder, TBatchHooks hooks) {
  test::RecordingReporter reporter;
  list.CheckAll();
  for (const TNameEntry* item : list.Entries()) {
    auto& entry = const_cast<TNameEntry&>(*item);
    static const std::map<std::string, std::string> kOther{{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}};
    entry.NewName = kOther.at(entry.CurrentName.str());
    entry.TargetFolder = folder;
  }
  TRenameSet set;
  set.AutoVerzeichnis = false;
  return ApplyChanges(list, folder, set, reporter, hooks);
}

void FourFiles(const test::TempDir& dir) {
  for (const char* name : {"a", "b", "c", "d"}) Write(dir, name);
}

const BatchKind kKinds[] = {
    {"two swaps of four files", FourFiles, SwapInPairs},
    {"plain renames",
     [](const test::TempDir& dir) {
       for (int i = 0; i < kPlain; ++i) Write(dir, Numbered("f_%04d.txt", i));
       Write(dir, "f_taken");  // its target is there: the row fails
       Write(dir, "g_taken");  // stays as it is
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       return ApplySet(list, folder, Replacing("f", "g"), hooks);
     }},
    {"a long chain",
     [](const test::TempDir& dir) {
       for (int i = 0; i < kChain; ++i) Write(dir, Numbered("c_%04d", i));
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       std::vector<std::pair<std::string, std::string>> moves;
       for (int i = 0; i < kChain; ++i) moves.emplace_back(Numbered("c_%04d", i), Numbered("c_%04d", i + 1));
       return ApplyRows(list, folder, moves, hooks);
     }},
    {"many swaps",
     [](const test::TempDir& dir) {
       for (int i = 0; i < kPairs; ++i) {
         Write(dir, Numbered("a_%05d.txt", i));
         Write(dir, Numbered("b_%05d.txt", i));
       }
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       return ApplySet(list, folder, Replacing("abX", "Xab"), hooks);
     }},
    {"cycles of three",
     [](const test::TempDir& dir) {
       for (int i = 0; i < kTriples; ++i)
         for (const char* last : {"a", "b", "c"}) Write(dir, Numbered("t%03d", i) + last);
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       std::vector<std::pair<std::string, std::string>> moves;
       for (int i = 0; i < kTriples; ++i) {
         const std::string t = Numbered("t%03d", i);
         moves.emplace_back(t + "a", t + "b");
         moves.emplace_back(t + "b", t + "c");
         moves.emplace_back(t + "c", t + "a");
       }
       return ApplyRows(list, folder, moves, hooks);
     }},
    // Numbered the other way round: every file swaps with its mirror, the
    // middle one keeps its name.
    {"a series from a template",
     [](const test::TempDir& dir) {
       for (int i = 1; i <= kSeries; ++i) Write(dir, Numbered("%d.jpg", i));
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       std::vector<std::string> names;
       for (int i = kSeries; i >= 1; --i) names.push_back(Numbered("%d.jpg", i));
       const std::vector<std::string> newNames = ApplyTemplate("#", 1, names);
       std::vector<std::pair<std::string, std::string>> moves;
       for (std::size_t i = 0; i < names.size(); ++i) moves.emplace_back(names[i], newNames[i]);
       return ApplyRows(list, folder, moves, hooks);
     }},
    // Half of them renamed on the way; the first subfolder was there before.
    {"moves into subfolders",
     [](const test::TempDir& dir) {
       dir.mkdir("s00");
       Write(dir, "s00/there");
       for (int s = 0; s < kSubfolders; ++s)
         for (int k = 0; k < kPerSubfolder; ++k) Write(dir, Numbered("s%02d_", s) + Numbered("k%02d.txt", k));
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       test::RecordingReporter reporter;
       list.CheckAll();
       for (const TNameEntry* item : list.Entries()) {
         auto& entry = const_cast<TNameEntry&>(*item);
         const std::string name = entry.CurrentName.str();
         entry.NewName = name[5] < '5' ? name : "moved_" + name;
         entry.TargetFolder = folder + name.substr(0, 3) + "/";
       }
       TRenameSet set;
       set.AutoVerzeichnis = true;
       return ApplyChanges(list, folder, set, reporter, hooks);
     }},
    {"folders only",
     [](const test::TempDir& dir) {
       dir.mkdir("d_0000");
       for (int i = 0; i < kFolders; ++i) Write(dir, Numbered("e_%04d", i));
     },
     [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
       test::RecordingReporter reporter;
       list.CheckAll();
       for (const TNameEntry* item : list.Entries()) {
         auto& entry = const_cast<TNameEntry&>(*item);
         const int number = std::stoi(entry.CurrentName.str().substr(2));
         entry.NewName = entry.CurrentName.str();
         entry.TargetFolder = folder + Numbered("d_%04d/", number - number % 3 * (number % 2));  // some share one
       }
       TRenameSet set;
       set.AutoVerzeichnis = true;
       return CreateTargetFolders(list, set, reporter, hooks);
     },
     /*UndoMoves=*/false},
};

// A fresh folder of one kind with the program's files beside it.
class Workspace {
 public:
  explicit Workspace(const BatchKind& kind) : kind_(kind) {
    kind.Make(dir_);
    before_ = test::Snapshot(dir_.path());
  }
  std::string folder() const { return dir_.path() + "/"; }
  std::string journals() const { return journals_.path() + "/"; }
  Tree tree() const { return test::Snapshot(dir_.path()); }
  const Tree& before() const { return before_; }

  // The batch, here or in a child (progress: the kill switch's).
  TApplyOutcome batch(IBatchProgress* progress = nullptr) const {
    TEntryList list;
    list.ScanFolder(folder());
    TUndoJournal journal(journals(), folder());
    return kind_.Run(list, folder(), {.Progress = progress, .Journal = &journal});
  }
  test::ChildEnd batchInChild(test::KillMoment moment) const {
    return test::RunInChild(moment, [&](IBatchProgress* progress) { return batch(progress).Busy ? 3 : 0; });
  }
  // An undo (or redo) in a child: exit code 0 when it reported nothing.
  test::ChildEnd undoInChild(test::KillMoment moment, bool redo = false) const {
    return test::RunInChild(moment, [&](IBatchProgress* progress) {
      test::RecordingReporter reporter;
      const TApplyOutcome outcome = redo ? RedoLastUndo(journals(), folder(), reporter, {.Progress = progress})
                                         : UndoLastBatch(journals(), folder(), reporter, {.Progress = progress});
      return reporter.reports.empty() && outcome.Failed == 0 ? 0 : 1;
    });
  }

  // Here, as after a restart: what the undo (or redo) reported, if anything.
  std::string undo(bool redo = false, std::size_t* done = nullptr) const {
    test::RecordingReporter reporter;
    const TApplyOutcome outcome =
        redo ? RedoLastUndo(journals(), folder(), reporter) : UndoLastBatch(journals(), folder(), reporter);
    if (done) *done = outcome.Done;
    std::string text;
    for (const auto& report : reporter.reports) {
      if (text.size() > 400) {
        text += " ...";
        break;
      }
      text += " [" + report + "]";
    }
    if (outcome.Failed != 0) text += " failed " + std::to_string(outcome.Failed);
    if (outcome.Busy) text += " busy";
    return text;
  }

  // The undo after a kill: it makes the moves its preview shows (what
  // velkaro-cli prints first), the tree is as before, nothing more to undo,
  // and a second undo changes nothing. Empty, or what went wrong.
  std::string undoRestores() const {
    std::string problems;
    const TUndoPreview preview = PreviewUndo(journals(), folder());
    const auto promised =
        std::count_if(preview.Moves.begin(), preview.Moves.end(), [](const TUndoMove& m) { return m.Needed; });
    std::size_t done = 0;
    if (const std::string reports = undo(false, &done); !reports.empty()) problems += " undo reported" + reports + ";";
    if (done != static_cast<std::size_t>(promised))
      problems +=
          " the preview showed " + std::to_string(promised) + " moves, the undo made " + std::to_string(done) + ";";
    if (const Tree now = tree(); now != before_) problems += " tree not as before:" + test::TreeDifference(before_, now);
    if (CanUndo(journals(), folder())) {
      const Tree once = tree();
      undo();
      if (tree() != once) problems += " a second undo changed the tree;";
    }
    return problems;
  }

 private:
  const BatchKind& kind_;
  test::TempDir dir_, journals_;
  Tree before_;
};

std::string Moment(test::KillMoment moment) {
  return std::string(moment.Before ? "before" : "after") + " event " + std::to_string(moment.Event);
}

// Runs the batch to its end in a child: how many events it has, the tree
// it leaves.
std::size_t MeasureBatch(const BatchKind& kind, Tree* after = nullptr) {
  Workspace space(kind);
  const test::ChildEnd end = space.batchInChild({});
  EXPECT_EQ(end.Code, 0) << kind.Name;
  if (after) *after = space.tree();
  return end.Events;
}

class KilledBatch : public ::testing::TestWithParam<std::size_t> {
 protected:
  const BatchKind& kind() const { return kKinds[GetParam()]; }
};

TEST_P(KilledBatch, UndoAfterAKillAnywhereRestoresTheTree) {
  Tree after;
  const std::size_t events = MeasureBatch(kind(), &after);
  ASSERT_GT(events, 0u);
  EXPECT_NE(after, Workspace(kind()).before()) << "the batch changed nothing";
  std::string problems;
  for (const test::KillMoment moment : test::SpreadOver(events, 20)) {
    Workspace space(kind());
    const test::ChildEnd end = space.batchInChild(moment);
    if (!end.Killed) problems += "\n" + Moment(moment) + ": the batch was not killed";
    if (const std::string problem = space.undoRestores(); !problem.empty())
      problems += "\n" + Moment(moment) + " of " + std::to_string(events) + ":" + problem;
  }
  EXPECT_EQ(problems, "") << kind().Name;
}

// A whole undo and a redo after it, then a redo killed half way and made
// again: the tree the batch made, each time.
TEST_P(KilledBatch, RedoAfterAnUndoGivesTheTreeTheBatchMade) {
  Workspace space(kind());
  ASSERT_EQ(space.batchInChild({}).Code, 0);
  const Tree after = space.tree();
  EXPECT_EQ(space.undo(), "");
  EXPECT_EQ(space.tree(), space.before()) << test::TreeDifference(space.before(), space.tree());
  EXPECT_TRUE(CanRedo(space.journals(), space.folder()));
  const test::ChildEnd counted = space.undoInChild({}, /*redo=*/true);
  EXPECT_EQ(counted.Code, 0);
  EXPECT_EQ(space.tree(), after) << test::TreeDifference(after, space.tree());
  EXPECT_FALSE(CanRedo(space.journals(), space.folder()));

  EXPECT_EQ(space.undo(), "");
  if (kind().UndoMoves) {
    ASSERT_GT(counted.Events, 0u);
    EXPECT_TRUE(space.undoInChild({counted.Events / 2 + 1, true}, /*redo=*/true).Killed);
    EXPECT_EQ(space.undo(/*redo=*/true), "");
    EXPECT_EQ(space.tree(), after) << test::TreeDifference(after, space.tree());
    EXPECT_EQ(space.undo(), "");
  }
  EXPECT_EQ(space.tree(), space.before()) << test::TreeDifference(space.before(), space.tree());
  EXPECT_FALSE(CanUndo(space.journals(), space.folder()));
}

// An undo killed half way, of a batch that ran whole or was itself killed
// half way, and the undo made again.
TEST_P(KilledBatch, AnUndoKilledHalfWayIsFinishedByTheNext) {
  if (!kind().UndoMoves) return;
  const std::size_t batchEvents = MeasureBatch(kind());
  for (const bool batchKilled : {false, true}) {
    const test::KillMoment batchMoment{batchKilled ? batchEvents / 2 + 1 : 0, false};
    // How many events the undo has, from a child that runs it whole.
    std::size_t undoEvents = 0;
    {
      Workspace space(kind());
      EXPECT_EQ(space.batchInChild(batchMoment).Killed, batchKilled);
      const test::ChildEnd end = space.undoInChild({});
      EXPECT_EQ(end.Code, 0);
      EXPECT_EQ(space.tree(), space.before()) << test::TreeDifference(space.before(), space.tree());
      undoEvents = end.Events;
    }
    ASSERT_GT(undoEvents, 0u);
    std::string problems;
    for (const test::KillMoment moment : test::SpreadOver(undoEvents, 6)) {
      Workspace space(kind());
      EXPECT_EQ(space.batchInChild(batchMoment).Killed, batchKilled);
      if (!space.undoInChild(moment).Killed) problems += "\n" + Moment(moment) + ": the undo was not killed";
      if (const std::string problem = space.undoRestores(); !problem.empty())
        problems += "\nundo killed " + Moment(moment) + " of " + std::to_string(undoEvents) + ":" + problem;
    }
    EXPECT_EQ(problems, "") << kind().Name << (batchKilled ? ", the batch killed half way" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KilledBatch, ::testing::Range<std::size_t>(0, std::size(kKinds)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return test::TestNameOf(kKinds[info.param].Name);
                         });

// A swap whose exchange the file system refuses: both rows of that pair
// report it and keep their files, the other pair goes through, and the undo
// takes back exactly what happened.
int exchangeCalls = 0;
std::vector<int> refusedExchanges;
int RefusingExchange(int firstDir, const char* first, int secondDir, const char* second) {
  if (std::find(refusedExchanges.begin(), refusedExchanges.end(), ++exchangeCalls) != refusedExchanges.end()) {
    errno = EINVAL;
    return -1;
  }
  return FileOpsSystemCalls().Exchange(firstDir, first, secondDir, second);
}

TEST(RefusedExchange, TheRowsOfThatSwapReportAndNothingOfItMoves) {
  struct Case {
    std::vector<int> refused;  // which exchange calls fail
    TApplyOutcome outcome;
    std::map<std::string, std::string> after;
  };
  const Case cases[] = {
      {{1, 2}, {0, 4}, {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}}},
      {{1}, {2, 2}, {{"a", "a"}, {"b", "b"}, {"c", "d"}, {"d", "c"}}},
      {{2}, {2, 2}, {{"a", "b"}, {"b", "a"}, {"c", "c"}, {"d", "d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.refused));
    const BatchKind kind{"two swaps", FourFiles, SwapInPairs};
    Workspace space(kind);
    exchangeCalls = 0;
    refusedExchanges = c.refused;
    FileOpsCalls().Exchange = RefusingExchange;
    test::RecordingReporter reporter;
    TEntryList list;
    list.ScanFolder(space.folder());
    TUndoJournal journal(space.journals(), space.folder());
    const TApplyOutcome outcome = SwapInPairs(list, space.folder(), {.Journal = &journal});
    FileOpsCalls() = FileOpsSystemCalls();
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(space.tree(), c.after);
    EXPECT_EQ(space.undo(), "");
    EXPECT_EQ(space.tree(), space.before());
    EXPECT_FALSE(CanUndo(space.journals(), space.folder()));
  }
}

// Killed in the middle of a cycle, one file is left under a hidden temporary
// name. The repair before the next listing turns every such cycle back, so
// each file has one of its own names again and no cycle is left half done;
// an undo afterwards still gives the tree from before the batch.
TEST(InterruptedCycle, TheRepairPutsEveryFileBackUnderANameItHad) {
  const BatchKind kind{
      "two cycles of three",
      [](const test::TempDir& dir) {
        for (const char* name : {"p", "q", "r", "x", "y", "z"}) Write(dir, name);
      },
      [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
        return ApplyRows(list, folder, {{"p", "q"}, {"q", "r"}, {"r", "p"}, {"x", "y"}, {"y", "z"}, {"z", "x"}}, hooks);
      }};
  const Tree turned{{"p", "r"}, {"q", "p"}, {"r", "q"}, {"x", "z"}, {"y", "x"}, {"z", "y"}};
  const std::size_t events = MeasureBatch(kind);
  ASSERT_GT(events, 0u);
  std::string problems;
  int hidden = 0;  // kills that left a file under its temporary name
  for (const test::KillMoment moment : test::SpreadOver(events, 2 * events)) {
    Workspace space(kind);
    if (!space.batchInChild(moment).Killed) problems += "\n" + Moment(moment) + ": the batch was not killed";
    for (const auto& [name, content] : space.tree()) hidden += IsSwapName(name);
    RepairInterruptedBatch(space.journals(), space.folder());
    const Tree repaired = space.tree();
    // Each cycle whole as before or whole as turned.
    for (const char* cycle : {"pqr", "xyz"}) {
      bool asBefore = true, asTurned = true;
      for (const char* name = cycle; *name; ++name) {
        const std::string key(1, *name);
        const auto it = repaired.find(key);
        asBefore = asBefore && it != repaired.end() && it->second == space.before().at(key);
        asTurned = asTurned && it != repaired.end() && it->second == turned.at(key);
      }
      if (!asBefore && !asTurned)
        problems += "\n" + Moment(moment) + ": cycle " + cycle + " half done after the repair";
    }
    if (repaired.size() != 6)
      problems += "\n" + Moment(moment) + ": after the repair" + test::TreeDifference(space.before(), repaired);
    space.undo();
    if (space.tree() != space.before())
      problems += "\n" + Moment(moment) + ": undo after the repair" + test::TreeDifference(space.before(), space.tree());
  }
  EXPECT_EQ(problems, "");
  EXPECT_GT(hidden, 0);
}

// A batch killed before it reached a cycle of three made no change to it:
// the undo has nothing to report there, is done with that batch, and the
// batch before it is the next to be taken back.
TEST(UnreachedCycle, IsNoFailureOfTheUndo) {
  const BatchKind renameFirst{"one rename",
                              [](const test::TempDir& dir) {
                                for (const char* n : {"a", "b", "c", "o"}) Write(dir, n);
                              },
                              [](TEntryList& list, const std::string& folder, TBatchHooks hooks) {
                                return ApplyRows(list, folder, {{"o", "old"}}, hooks);
                              }};
  Workspace space(renameFirst);
  ASSERT_EQ(space.batchInChild({}).Code, 0);
  TEntryList list;
  list.ScanFolder(space.folder());
  const test::ChildEnd killed = test::RunInChild({1, true}, [&](IBatchProgress* progress) {
    TUndoJournal journal(space.journals(), space.folder());
    ApplyRows(list, space.folder(), {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {.Progress = progress, .Journal = &journal});
    return 0;
  });
  ASSERT_TRUE(killed.Killed);
  EXPECT_EQ(space.undo(), "");
  EXPECT_EQ(space.undo(), "");  // the rename before it
  EXPECT_EQ(space.tree(), space.before()) << test::TreeDifference(space.before(), space.tree());
  EXPECT_FALSE(CanUndo(space.journals(), space.folder()));
}

}  // namespace
}  // namespace velkaro
