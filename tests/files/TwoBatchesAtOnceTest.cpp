// Two processes acting on one folder at the same moment: one batch (or undo)
// at a time, the other told the folder is busy or running after it, never
// between its moves; no file lost, and the undo takes back what ran.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RecordingReporter.h"
#include "TreeSnapshot.h"
#include "files/ApplyChanges.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

constexpr int kFiles = 200;

// How a child's command went, as its exit code.
enum Ended : int { Whole = 0, Nothing = 1, Part = 2, Busy = 3 };

int EndOf(const TApplyOutcome& outcome) {
  if (outcome.Busy) return Busy;
  if (outcome.Done == kFiles) return Whole;
  return outcome.Done == 0 ? Nothing : Part;
}

class TwoAtOnce : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kFiles; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%03d", i);
      dir.write(name, name);
    }
    before = test::Snapshot(dir.path());
  }
  std::string folder() const { return dir.path() + "/"; }
  std::string journals() const { return journalDir.path() + "/"; }

  // Renames every file's "f" to `letter`, with a journal; progress may hold it.
  int Rename(const char* letter, IBatchProgress* progress = nullptr) const {
    TEntryList list;
    list.ScanFolder(folder());
    list.CheckAll();
    TRenameSet set;
    set.Umbenennen = true;
    set.AutoVerzeichnis = false;
    set.ER = "f";
    set.DU = letter;
    list.BuildPreview(set, folder());
    test::RecordingReporter reporter;
    TUndoJournal journal(journals(), folder());
    return EndOf(ApplyChanges(list, folder(), set, reporter, {.Progress = progress, .Journal = &journal}));
  }
  int Undo() const {
    test::RecordingReporter reporter;
    const TApplyOutcome outcome = UndoLastBatch(journals(), folder(), reporter);
    return outcome.Failed != 0 ? Part : EndOf(outcome);
  }

  // A child that waits until `release` closes, then runs work.
  static pid_t Waiting(int release, int releaseWriter, const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(releaseWriter);
      char byte;
      const bool released = ::read(release, &byte, 1) == 0;
      ::_exit(released ? work() : 99);
    }
    return child;
  }
  static int Wait(pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  // Runs both at once: both children wait on one pipe that closes.
  static std::pair<int, int> Race(const std::function<int()>& first, const std::function<int()>& second) {
    int release[2];
    if (::pipe(release) != 0) return {-1, -1};
    const pid_t a = Waiting(release[0], release[1], first);
    const pid_t b = Waiting(release[0], release[1], second);
    ::close(release[0]);
    ::close(release[1]);
    return {Wait(a), Wait(b)};
  }

  // Every file once, all under the one letter of the batch that ran.
  std::string Problems(std::map<std::string, std::string> tree) const {
    std::set<char> letters;
    std::multiset<std::string> contents;
    for (const auto& [name, content] : tree) {
      letters.insert(name[0]);
      contents.insert(content);
    }
    std::multiset<std::string> expected;
    for (const auto& [name, content] : before) expected.insert(content);
    std::string problems;
    if (contents != expected) problems += " files lost or doubled;";
    if (letters.size() != 1) problems += " names of both batches (interleaved);";
    return problems;
  }
  // Undoes every batch that ran: the tree as before.
  std::string UndoAll() const {
    for (int i = 0; i < 3 && CanUndo(journals(), folder()); ++i) Undo();
    std::string problems;
    if (CanUndo(journals(), folder())) problems += " still something to undo;";
    if (test::Snapshot(dir.path()) != before) problems += " not as before after undo;";
    return problems;
  }

  test::TempDir dir, journalDir;
  std::map<std::string, std::string> before;
};

// One ran whole; the other was told the folder is busy, or ran after it and
// found none of its files.
bool OneAfterTheOther(std::pair<int, int> ends) {
  const auto [a, b] = std::minmax(ends.first, ends.second);
  return a == Whole && (b == Busy || b == Nothing);
}

TEST_F(TwoAtOnce, TwoBatchesStartedTogetherRunOneAfterTheOther) {
  std::string problems;
  for (int round = 0; round < 20; ++round) {
    const auto ends = Race([&] { return Rename("g"); }, [&] { return Rename("h"); });
    std::string found;
    if (!OneAfterTheOther(ends))
      found += " ended " + std::to_string(ends.first) + " and " + std::to_string(ends.second) + ";";
    found += Problems(test::Snapshot(dir.path()));
    found += UndoAll();
    if (!found.empty()) problems += "\nround " + std::to_string(round) + ":" + found;
  }
  EXPECT_EQ(problems, "");
}

TEST_F(TwoAtOnce, TwoUndosStartedTogetherTakeTheBatchBackOnce) {
  std::string problems;
  for (int round = 0; round < 20; ++round) {
    if (Rename("g") != Whole) problems += "\nround " + std::to_string(round) + ": the batch did not run";
    const auto ends = Race([&] { return Undo(); }, [&] { return Undo(); });
    std::string found;
    if (!OneAfterTheOther(ends))
      found += " ended " + std::to_string(ends.first) + " and " + std::to_string(ends.second) + ";";
    if (test::Snapshot(dir.path()) != before) found += " not as before;";
    if (CanUndo(journals(), folder())) found += " still something to undo;";
    if (!found.empty()) problems += "\nround " + std::to_string(round) + ":" + found;
  }
  EXPECT_EQ(problems, "");
}

// Holds its batch half way until told to go on.
class HeldHalfWay : public IBatchProgress {
 public:
  HeldHalfWay(int halfWay, int goOn) : halfWay_(halfWay), goOn_(goOn) {}
  bool Continue(std::size_t done, std::size_t total) override {
    if (done == total / 2) {
      char byte = 'h';
      if (::write(halfWay_, &byte, 1) != 1 || ::read(goOn_, &byte, 1) != 1) ::_exit(98);
    }
    return true;
  }

 private:
  int halfWay_, goOn_;
};

// Made certain rather than left to chance: while one batch stands half way,
// a second batch and an undo on that folder are refused and change nothing.
TEST_F(TwoAtOnce, WhileABatchRunsAnotherBatchOrAnUndoIsBusy) {
  int halfWay[2], goOn[2];
  ASSERT_EQ(::pipe(halfWay), 0);
  ASSERT_EQ(::pipe(goOn), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    HeldHalfWay hold(halfWay[1], goOn[0]);
    ::_exit(Rename("g", &hold));
  }
  char byte;
  ASSERT_EQ(::read(halfWay[0], &byte, 1), 1);
  const auto midway = test::Snapshot(dir.path());
  EXPECT_EQ(Rename("h"), Busy);
  EXPECT_EQ(Undo(), Busy);
  EXPECT_EQ(test::Snapshot(dir.path()), midway);
  ASSERT_EQ(::write(goOn[1], &byte, 1), 1);
  EXPECT_EQ(Wait(running), Whole);
  for (const int fd : {halfWay[0], halfWay[1], goOn[0], goOn[1]}) ::close(fd);
  EXPECT_EQ(Problems(test::Snapshot(dir.path())), "");
  EXPECT_EQ(Undo(), Whole);
  EXPECT_EQ(test::Snapshot(dir.path()), before);
}

}  // namespace
}  // namespace velkaro
