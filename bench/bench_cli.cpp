// velkaro-cli as a script runs it, process start included on both sides of
// each figure:
// - a real rename of 20,000 files beside the bare renameat2 loop over the
//   same files in the program's order. Both rename relative to the open
//   folder (one descriptor, the bare file names), as strace shows the program
//   doing, so the figure is the program's start, listing, preview, plan,
//   journal and report;
// - a dry run of 100,000 and of 1,000,000 files beside a bare C program that
//   reads the folder, sorts the names and prints a line each (dry_run_floor,
//   none of our code);
// - the peak resident size of a real run of 1,000,000 renames, from the
//   kernel's count for the child.
// The programs run with a temporary HOME, and the folders live under /tmp;
// all go when the run ends. As in bench_files, each subject and its baseline
// are measured in alternating rounds inside the subject's benchmark, and the
// baseline's benchmark plays the rounds back.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "files/EntryList.h"
#include "persist/SetFile.h"
#include "support/HomeEnvironment.h"

namespace velkaro {
namespace {

constexpr int kRenameFiles = 20'000;
constexpr int kDryRunFiles = 100'000;
constexpr int kBigFiles = 1'000'000;
constexpr int kRounds = 20;
// A dry run's process takes about a tenth of a second, and the machine's
// speed swings over seconds: three times the rounds leave its ratio far less
// to chance, for about ten seconds more.
constexpr int kDryRunRounds = 60;
constexpr int kBigDryRunRounds = 8;
constexpr double kMiB = 1024.0 * 1024.0;

using bench::BenchFolder;
using bench::ManualName;
using bench::PlayBack;
using bench::Seconds;
using bench::Touch;

BenchFolder* home = nullptr;  // the spawned programs' HOME: the real one is never touched

// A program with its output thrown away, as a script that only wants the
// exit status; returns that status, and the child's peak resident size in
// bytes in *peak when asked.
int Run(const char* program, const std::vector<std::string>& args, double* peak = nullptr) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  test::THomeEnvironment env(home->path());
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.get());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  if (peak) *peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCli(const std::vector<std::string>& args, double* peak = nullptr) { return Run(VELKARO_CLI_BINARY, args, peak); }

// Two Sets that swap one letter for another in the base, so every round
// renames every file back again: a_7.txt -> b_7.txt -> a_7.txt.
TRenameSet SwapSet(char from, char to) {
  TRenameSet set;
  ResetSet(set);
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  set.ER = std::string(1, from);
  set.DU = std::string(1, to);
  return set;
}

std::string RenameName(char first, int i) { return std::string(1, first) + "_" + std::to_string(i) + ".txt"; }
std::string DryRunName(int i, int files) {
  return "IMG_" + std::to_string(static_cast<long long>(i) * 7919 % files) + (i % 3 ? ".jpg" : ".png");
}

struct Folders {
  BenchFolder sets;
  BenchFolder rename;
  BenchFolder renameBaseline;
  BenchFolder dryRun;
  std::vector<double> renameRounds, floorRounds, bigFloorRounds;
  int failures = 0;
};

Folders* folders = nullptr;

// Made when a benchmark first asks for it, so a run filtered to other rows
// does not wait for a million files.
BenchFolder& BigFolder() {
  static BenchFolder folder;
  static const bool made = [] {
    for (int i = 0; i < kBigFiles; ++i) Touch(folder.file(DryRunName(i, kBigFiles)));
    return true;
  }();
  (void)made;
  return folder;
}

// --- A real run of 20,000 renames -----------------------------------------------------

// The calls the program makes for a plain rename, and nothing else: no
// listing, no preview, no process.
int RenameLoop(const std::string& folder, const std::vector<std::string>& from, const std::vector<std::string>& to) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int failures = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    failures += ::renameat2(dir, from[i].c_str(), dir, to[i].c_str(), RENAME_NOREPLACE) != 0;
  }
  ::close(dir);
  return failures;
}

void BM_CliRename(benchmark::State& state) {
  const std::string toB = folders->sets.file("toB.flt"), toA = folders->sets.file("toA.flt");
  const std::string baselineFolder = folders->renameBaseline.path() + "/";
  // In the order the program renames them: its list's order.
  std::vector<std::string> aNames, bNames;
  for (int i = 0; i < kRenameFiles; ++i) aNames.push_back(RenameName('a', i));
  TEntryList sorted;
  sorted.Assign(baselineFolder, aNames);
  aNames.clear();
  for (const auto& entry : sorted.Entries()) {
    aNames.push_back(entry->CurrentName.str());
    bNames.push_back("b" + entry->CurrentName.str().substr(1));
  }
  bool forward = true;
  for (auto _ : state) {
    folders->renameRounds.push_back(Seconds([&] {
      folders->failures += RenameLoop(baselineFolder, forward ? aNames : bNames, forward ? bNames : aNames);
    }));
    state.SetIterationTime(
        Seconds([&] { folders->failures += RunCli({"--set", forward ? toB : toA, folders->rename.path()}) != 0; }));
    forward = !forward;
  }
  if (folders->failures) state.SkipWithError("a rename failed");
}

void BM_RenameatLoop(benchmark::State& state) { PlayBack(state, folders->renameRounds); }

// --- Dry runs of 100,000 and 1,000,000 files ----------------------------------------------

void DryRun(benchmark::State& state, const std::string& folder, std::vector<double>& floorRounds) {
  const std::string setFile = folders->sets.file("start.flt");
  for (auto _ : state) {
    floorRounds.push_back(Seconds([&] { folders->failures += Run(VELKARO_DRY_RUN_FLOOR, {folder}) != 0; }));
    state.SetIterationTime(
        Seconds([&] { folders->failures += RunCli({"--dry-run", "--set", setFile, folder}) != 0; }));
  }
  if (folders->failures) state.SkipWithError("the dry run failed");
}

void BM_CliDryRun(benchmark::State& state) { DryRun(state, folders->dryRun.path(), folders->floorRounds); }
void BM_DryRunFloor(benchmark::State& state) { PlayBack(state, folders->floorRounds); }
void BM_CliDryRun1M(benchmark::State& state) { DryRun(state, BigFolder().path(), folders->bigFloorRounds); }
void BM_DryRunFloor1M(benchmark::State& state) { PlayBack(state, folders->bigFloorRounds); }

// --- The memory of a real run of 1,000,000 renames ---------------------------------------

double bigRunPeak = -1;

// There and back again, so the folder stays as the dry runs found it; the
// larger of the two peaks counts.
void BM_CliRename1MPeak(benchmark::State& state) {
  const std::string folder = BigFolder().path();
  for (auto _ : state) {
    double there = 0, back = 0;
    folders->failures += RunCli({"--set", folders->sets.file("toLower.flt"), folder}, &there) != 0;
    folders->failures += RunCli({"--set", folders->sets.file("toUpper.flt"), folder}, &back) != 0;
    bigRunPeak = std::max(there, back);
  }
  if (folders->failures) state.SkipWithError("a rename failed");
}

BENCHMARK(BM_CliRename)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_RenameatLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_CliDryRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDryRunRounds);
BENCHMARK(BM_DryRunFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDryRunRounds);
BENCHMARK(BM_CliDryRun1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kBigDryRunRounds);
BENCHMARK(BM_DryRunFloor1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kBigDryRunRounds);
BENCHMARK(BM_CliRename1MPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  BenchFolder madeHome;
  home = &madeHome;
  Folders made;
  folders = &made;
  SaveSet(made.sets.file("toB.flt"), SwapSet('a', 'b'));
  SaveSet(made.sets.file("toA.flt"), SwapSet('b', 'a'));
  SaveSet(made.sets.file("toLower.flt"), SwapSet('I', 'i'));
  SaveSet(made.sets.file("toUpper.flt"), SwapSet('i', 'I'));
  TRenameSet startValues;
  ResetSet(startValues);
  SaveSet(made.sets.file("start.flt"), startValues);
  for (int i = 0; i < kRenameFiles; ++i) {
    Touch(made.rename.file(RenameName('a', i)));
    Touch(made.renameBaseline.file(RenameName('a', i)));
  }
  for (int i = 0; i < kDryRunFiles; ++i) Touch(made.dryRun.file(DryRunName(i, kDryRunFiles)));
  int failed = bench::RunWithBounds(
      argc, argv,
      {
          {"velkaro-cli, 20,000 renames, process included / renameat2 loop", ManualName("BM_CliRename", kRounds),
           ManualName("BM_RenameatLoop", kRounds), 1.15},
          {"velkaro-cli --dry-run, 100,000 files / bare C read, sort, print",
           ManualName("BM_CliDryRun", kDryRunRounds), ManualName("BM_DryRunFloor", kDryRunRounds), 2},
          {"velkaro-cli --dry-run, 1,000,000 files / bare C read, sort, print",
           ManualName("BM_CliDryRun1M", kBigDryRunRounds), ManualName("BM_DryRunFloor1M", kBigDryRunRounds), 2},
      });
  if (bigRunPeak >= 0) {
    const double mib = bigRunPeak / kMiB;
    const bool ok = mib <= 400.0;
    failed |= !ok;
    std::printf("%-60s  %10.1f MiB  (bound 400.0 MiB)  %s\n", "velkaro-cli, 1,000,000 renames: peak resident size", mib,
                ok ? "ok" : "OVER");
  }
  return failed;
}
