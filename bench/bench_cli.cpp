// velkaro-cli as a script runs it: a real rename of 20,000 files, process
// start, listing and preview included, beside the bare renameat2 loop over the
// same files; and a dry run of 100,000 files beside a bare program that lists,
// previews, marks and prints the same lines and does nothing else (the bound),
// and beside the same work done in this process, whose memory is warm from
// the rounds before (for scale). The folders live under /tmp and go when the
// run ends.
//
// As in bench_files, each subject and its baseline are measured in alternating
// rounds inside the subject's benchmark, and the baseline's benchmark plays
// the rounds back.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "DryRunFloor.h"
#include "persist/SetFile.h"
#include "support/HomeEnvironment.h"

namespace velkaro {
namespace {

constexpr int kRenameFiles = 20'000;
constexpr int kDryRunFiles = 100'000;
constexpr int kRounds = 20;
// A dry run's process takes about a tenth of a second, and the machine's
// speed swings over seconds: three times the rounds leave its ratio far less
// to chance, for about ten seconds more.
constexpr int kDryRunRounds = 60;

using bench::BenchFolder;
using bench::ManualName;
using bench::PlayBack;
using bench::Seconds;
using bench::Touch;

BenchFolder* home = nullptr;  // the spawned programs' HOME: the real one is never touched

// A program with its output thrown away, as a script that only wants the
// exit status; returns that status.
int Run(const char* program, const std::vector<std::string>& args) {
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
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCli(const std::vector<std::string>& args) { return Run(VELKARO_CLI_BINARY, args); }

// Two Sets that swap "a" and "b" in the base, so every round renames every
// file back again: a_7.txt -> b_7.txt -> a_7.txt.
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

struct Folders {
  BenchFolder sets;
  BenchFolder rename;
  BenchFolder renameBaseline;
  BenchFolder dryRun;
  std::vector<double> renameRounds, dryRunRounds, floorRounds;
  int failures = 0;
};

Folders* folders = nullptr;

// --- A real run of 20,000 renames -----------------------------------------------------

// The same system calls the program makes, with the same full paths, and
// nothing else: no listing, no preview, no process.
int RenameLoop(const std::string& folder, const std::vector<std::string>& from, const std::vector<std::string>& to) {
  int failures = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    failures += bench::RenameNoReplaceAt(folder + from[i], folder + to[i]) != 0;
  }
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

// --- A dry run of 100,000 files ----------------------------------------------------------

void BM_CliDryRun(benchmark::State& state) {
  TRenameSet startValues;
  ResetSet(startValues);
  const std::string setFile = folders->sets.file("start.flt");
  std::FILE* devNull = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    folders->floorRounds.push_back(
        Seconds([&] { folders->failures += Run(VELKARO_DRY_RUN_FLOOR, {folders->dryRun.path()}) != 0; }));
    folders->dryRunRounds.push_back(Seconds([&] { ListPreviewPrint(folders->dryRun.path(), startValues, devNull); }));
    state.SetIterationTime(Seconds([&] {
      folders->failures += RunCli({"--dry-run", "--set", setFile, folders->dryRun.path()}) != 0;
    }));
  }
  std::fclose(devNull);
  if (folders->failures) state.SkipWithError("the dry run failed");
}

void BM_DryRunFloor(benchmark::State& state) { PlayBack(state, folders->floorRounds); }
void BM_ListPreviewPrint(benchmark::State& state) { PlayBack(state, folders->dryRunRounds); }

BENCHMARK(BM_CliRename)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_RenameatLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_CliDryRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDryRunRounds);
BENCHMARK(BM_DryRunFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDryRunRounds);
BENCHMARK(BM_ListPreviewPrint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kDryRunRounds);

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
  TRenameSet startValues;
  ResetSet(startValues);
  SaveSet(made.sets.file("start.flt"), startValues);
  for (int i = 0; i < kRenameFiles; ++i) {
    Touch(made.rename.file(RenameName('a', i)));
    Touch(made.renameBaseline.file(RenameName('a', i)));
  }
  for (int i = 0; i < kDryRunFiles; ++i)
    Touch(made.dryRun.file("IMG_" + std::to_string(i * 7919 % kDryRunFiles) + (i % 3 ? ".jpg" : ".png")));
  return bench::RunWithBounds(
      argc, argv,
      {
          {"velkaro-cli, 20,000 renames, process included / renameat2 loop", ManualName("BM_CliRename", kRounds),
           ManualName("BM_RenameatLoop", kRounds), 1.15},
          {"velkaro-cli --dry-run, 100,000 files / the same as a bare program",
           ManualName("BM_CliDryRun", kDryRunRounds), ManualName("BM_DryRunFloor", kDryRunRounds), 1.15},
          {"velkaro-cli --dry-run, 100,000 files / the same in this process",
           ManualName("BM_CliDryRun", kDryRunRounds), ManualName("BM_ListPreviewPrint", kDryRunRounds), 0},
      });
}
