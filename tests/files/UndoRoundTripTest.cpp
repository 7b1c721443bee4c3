// Random Sets and series over random folders full of clashes, swaps and
// chains: each batch does exactly what its clash marks said, and undo brings
// the tree back exactly (every name with its content, no folder left over).
// Then a child process applying a large batch is killed at random moments,
// and undo from the journal it left restores the tree.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "RecordingReporter.h"
#include "TreeSnapshot.h"
#include "engine/SeriesTemplate.h"
#include "files/ApplyChanges.h"
#include "files/ClashMarks.h"
#include "files/UndoBatch.h"
#include "files/UndoJournal.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

// Names that the rules below turn into each other: numbers that shift,
// blanks that go, case that changes.
void MakeFolder(const test::TempDir& dir, std::mt19937& random, int seed) {
  static const char* const kBases[] = {"a", "A", "b", "a b", "ab", "a1", "a2", "a3", "a 1", "x", "x1", "IMG_1",
                                       "IMG_2", "IMG_3", "new\nline", "\xC3\x84pfel"};
  static const char* const kExtensions[] = {".txt", ".TXT", ".jpg", ""};
  std::set<std::string> names;
  const int count = std::uniform_int_distribution<int>(4, 14)(random);
  while (static_cast<int>(names.size()) < count) names.insert(std::string(Pick(random, kBases)) + Pick(random, kExtensions));
  for (const auto& name : names) dir.write(name, "seed " + std::to_string(seed) + " " + name);
  static const char* const kFolders[] = {"a", "b", "A", "IMG_"};
  if (Chance(random, 0.4)) {
    const std::string folder = Pick(random, kFolders);
    if (!names.contains(folder)) dir.mkdir(folder);
  }
}

TRenameSet RandomSet(std::mt19937& random) {
  static const std::pair<const char*, const char*> kSwaps[] = {{"", ""}, {"ab", "ba"}, {"12", "23"}, {"aA", "Aa"}};
  TRenameSet set;
  const auto& swap = Pick(random, kSwaps);
  set.ER = swap.first;
  set.DU = swap.second;
  set.KillChar = Chance(random, 0.3) ? " " : "";
  set.Upper = Chance(random, 0.2);
  set.gross = Chance(random, 0.2);
  set.AutoNum = Chance(random, 0.3);
  set.AutoVerzeichnis = Chance(random, 0.3);
  set.Umbenennen = Chance(random, 0.8);
  set.AutoDel = Chance(random, 0.3);
  return set;
}

std::vector<TSeriesRow> RandomSeries(TEntryList& list, std::mt19937& random) {
  static const char* const kTemplates[] = {"#", "a#", "IMG_#", "* #", "x", "a"};
  std::vector<TSeriesRow> rows;
  Strings names;
  for (TNameEntry* entry : list.CheckedEntries()) {
    rows.push_back({entry->CurrentName.str(), "", entry});
    names.push_back(entry->CurrentName.str());
  }
  const Strings newNames = ApplyTemplate(Pick(random, kTemplates), std::uniform_int_distribution<int>(0, 3)(random), names);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].NewName = newNames[i];
  if (rows.size() >= 3 && Chance(random, 0.4)) {  // a cycle of three
    rows[0].NewName = rows[1].OldName;
    rows[1].NewName = rows[2].OldName;
    rows[2].NewName = rows[0].OldName;
  }
  return rows;
}

// The marks' promise: the rows without a mark go through, the ones marked as
// their own target stay unmoved, the others fail and are reported.
std::string CheckPromise(const TClashAnalysis& marks, const TApplyOutcome& outcome,
                         const test::RecordingReporter& reporter) {
  std::size_t fine = 0, same = 0;
  for (const TClash mark : marks.Marks) {
    fine += mark == TClash::None;
    same += mark == TClash::SameAsSource;
  }
  const TApplyOutcome promised{.Done = fine, .Failed = marks.ClashCount, .Unmoved = same};
  if (outcome == promised && reporter.reports.size() == marks.ClashCount) return {};
  return "marks promised " + std::to_string(fine) + "/" + std::to_string(marks.ClashCount) + "/" +
         std::to_string(same) + " (done/failed/unmoved); got " + std::to_string(outcome.Done) + "/" +
         std::to_string(outcome.Failed) + "/" + std::to_string(outcome.Unmoved) + "; ";
}

std::string RunSeed(int seed) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  test::TempDir dir, journals;
  MakeFolder(dir, random, seed);
  const std::string folder = dir.path() + "/";
  std::string problems;
  for (int round = 0; round < 3 && problems.empty(); ++round) {
    TEntryList list;
    list.ScanFolder(dir.path());
    for (std::size_t row = 0; row < list.Count(); ++row) list.SetChecked(row, Chance(random, 0.7));
    const auto before = test::Snapshot(dir.path());
    const TRenameSet set = RandomSet(random);
    list.BuildPreview(set, folder);
    test::RecordingReporter reporter;
    TUndoJournal journal(journals.path() + "/", folder);
    const int command = std::uniform_int_distribution<int>(0, 2)(random);
    if (command == 0) {
      const TClashAnalysis marks = AnalyseMoves(MovesOfChecked(list, folder, set.AutoVerzeichnis), folder, nullptr, set.AutoVerzeichnis);
      problems += CheckPromise(marks, ApplyChanges(list, folder, set, reporter, {.Journal = &journal}), reporter);
    } else if (command == 1) {
      CreateTargetFolders(list, set, reporter, {.Journal = &journal});
    } else {
      const auto rows = RandomSeries(list, random);
      std::vector<TPlannedMove> moves;
      for (const auto& row : rows) moves.push_back({folder + row.OldName, folder + row.NewName});
      const TClashAnalysis marks = AnalyseMoves(moves, folder);
      problems += CheckPromise(marks, ApplySeries(rows, list, folder, reporter, {.Journal = &journal}), reporter);
    }
    test::RecordingReporter undoReports;
    UndoLastBatch(journals.path() + "/", folder, undoReports);
    if (!undoReports.reports.empty()) problems += "undo reported " + undoReports.reports.front() + "; ";
    if (test::Snapshot(dir.path()) != before) problems += "tree not as before; ";
    if (CanUndo(journals.path() + "/", folder)) problems += "still something to undo; ";
    if (!problems.empty()) problems = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " command " +
                                      std::to_string(command) + ": " + problems + "\n";
  }
  return problems;
}

TEST(UndoRoundTrip, RandomBatchesKeepTheirMarksAndUndoExactly) {
  std::string problems;
  for (int seed = 1; seed <= 150; ++seed) problems += RunSeed(seed);
  EXPECT_EQ(problems, "");
}

// Binary names whose digits the Set swaps (every file changes places with
// its complement, a cycle of two each), or a series that shifts every name by
// one (a chain of them all): run in a child process that is killed somewhere
// in the middle, then undone from the journal it left.
void RunLargeBatch(const std::string& folder, const std::string& journals, bool series) {
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  test::RecordingReporter reporter;
  TUndoJournal journal(journals, folder);
  if (series) {
    std::vector<TSeriesRow> rows;
    for (const TNameEntry* entry : list.Entries()) {
      const int number = std::stoi(entry->CurrentName.str().substr(1));
      rows.push_back({entry->CurrentName.str(), "c" + std::to_string(number + 1), nullptr});
    }
    ApplySeries(rows, list, folder, reporter, {.Journal = &journal});
    return;
  }
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  set.ER = "01";
  set.DU = "10";
  list.BuildPreview(set, folder);
  ApplyChanges(list, folder, set, reporter, {.Journal = &journal});
}

void MakeLargeFolder(const test::TempDir& dir, bool series) {
  for (int i = 0; i < 4096; ++i) {
    std::string name = series ? "c" + std::to_string(100000 + i) : "b";
    for (int bit = 11; !series && bit >= 0; --bit) name += (i >> bit) & 1 ? '1' : '0';
    dir.write(name, std::to_string(i));
  }
}

TEST(UndoRoundTrip, ABatchKilledAtRandomIsUndoneAfterARestart) {
  std::mt19937 random(12);
  int killedHalfWay = 0;
  for (const bool series : {false, true}) {
    std::chrono::microseconds whole{0};
    for (int round = 0; round < 5; ++round) {
      test::TempDir dir, journals;
      MakeLargeFolder(dir, series);
      const std::string folder = dir.path() + "/";
      const auto before = test::Snapshot(dir.path());
      const auto start = std::chrono::steady_clock::now();
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        RunLargeBatch(folder, journals.path() + "/", series);
        ::_exit(0);
      }
      // The first round runs to its end and says how long a batch takes.
      if (round > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, static_cast<long>(whole.count()))(random)));
        ::kill(child, SIGKILL);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      if (round == 0) {
        whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
      }
      const auto afterKill = test::Snapshot(dir.path());
      const bool killed = WIFSIGNALED(status);
      if (killed && afterKill != before) ++killedHalfWay;
      test::RecordingReporter reporter;
      UndoLastBatch(journals.path() + "/", folder, reporter);
      EXPECT_TRUE(reporter.reports.empty()) << round << ": " << reporter.reports.front();
      EXPECT_TRUE(test::Snapshot(dir.path()) == before) << (series ? "series" : "swaps") << " round " << round;
    }
  }
  EXPECT_GT(killedHalfWay, 0);  // some kill did land inside a batch
}

}  // namespace
}  // namespace velkaro
