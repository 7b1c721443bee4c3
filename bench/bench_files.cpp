// The folder scan, the sort and the apply command on big folders, each beside
// the bare system-call loop that does the same work on disk. The folders live
// under /tmp and go when the run ends.
//
// Disk work is at the mercy of whatever else the machine does, so each disk
// figure and its baseline are measured in alternating rounds inside the
// subject's benchmark; the baseline's benchmark then reports the rounds it was
// given (the subject's CPU column covers both sides). A burst of load
// elsewhere hits both sides alike.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"

namespace velkaro {
namespace {

constexpr int kScanFiles = 100'000;
constexpr int kSortEntries = 100'000;
constexpr int kApplyFiles = 20'000;
constexpr int kApplyGroups = 200;  // subfolders for the moves
constexpr int kRounds = 10;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/velkaro-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void Touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  ::close(fd);
}

template <class Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline's rounds, measured by the subject's benchmark, played back.
void PlayBack(benchmark::State& state, const std::vector<double>& rounds) {
  if (rounds.empty()) return state.SkipWithError("run together with its subject");
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(rounds[i++ % rounds.size()]);
}

std::string ApplyName(int i) { return "a_" + std::to_string(i) + ".txt"; }

// Renames flip between "a_i" and "b_(n-1-i)", so every round reverses the order.
std::string FlipName(const std::string& name) {
  const int i = std::stoi(name.substr(2));
  return std::string(1, name[0] == 'a' ? 'b' : 'a') + "_" + std::to_string(kApplyFiles - 1 - i) + ".txt";
}

std::string GroupOf(int i) { return "g" + std::to_string(i % kApplyGroups); }

struct Folders {
  BenchFolder scan;
  BenchFolder rename;
  BenchFolder renameBaseline;
  BenchFolder move;
  BenchFolder moveBaseline;
  std::vector<double> scanBaseline, renameRounds, moveRounds;
};

Folders* folders = nullptr;

// Counts the failures; there should be none.
struct CountingReporter : IFileErrorReporter {
  void ReportFileError(const std::string&) override { ++failures; }
  bool Silenced() const override { return true; }
  void SetSilenced(bool) override {}
  int failures = 0;
};

// --- Scan --------------------------------------------------------------------------

std::size_t ReaddirFstatat(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  const int fd = ::dirfd(dir);
  std::size_t files = 0;
  struct stat st;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) ++files;
  }
  ::closedir(dir);
  return files;
}

void BM_ScanFolder(benchmark::State& state) {
  const std::string& path = folders->scan.path();
  TEntryList list;
  for (auto _ : state) {
    folders->scanBaseline.push_back(Seconds([&] { benchmark::DoNotOptimize(ReaddirFstatat(path)); }));
    state.SetIterationTime(Seconds([&] { list.ScanFolder(path); }));
  }
  if (list.Count() != kScanFiles) state.SkipWithError("scan missed files");
}

void BM_ReaddirFstatatLoop(benchmark::State& state) { PlayBack(state, folders->scanBaseline); }

// --- Sort ----------------------------------------------------------------------------

void BM_Sort100k(benchmark::State& state) {
  std::vector<std::string> names;
  std::mt19937 random(1);
  static const char* const kWords[] = {"Urlaub", "urlaub", "Foto", "IMG_", "Äpfel", "scan", "Bericht "};
  for (int i = 0; i < kSortEntries; ++i) {
    names.push_back(std::string(kWords[random() % 7]) + std::to_string(random() % 100000) + ".jpg");
  }
  TEntryList list;
  list.Assign("/bench", names);
  for (auto _ : state) list.SortByColumn(0);  // flips the direction: a full re-sort
}

// --- Apply: plain renames ---------------------------------------------------------------

void MakeApplyFiles(const std::string& folder) {
  for (int i = 0; i < kApplyFiles; ++i) Touch(folder + "/" + ApplyName(i));
}

void BM_ApplyChangesRenames(benchmark::State& state) {
  const std::string folder = folders->rename.path();
  const std::string baselineFolder = folders->renameBaseline.path() + "/";
  std::vector<std::string> names;
  for (int i = 0; i < kApplyFiles; ++i) names.push_back(ApplyName(i));
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.AutoDel = false;
  CountingReporter reporter;
  int baselineFailures = 0;
  for (auto _ : state) {
    std::vector<std::string> next;
    next.reserve(names.size());
    for (const auto& name : names) next.push_back(FlipName(name));
    folders->renameRounds.push_back(Seconds([&] {
      for (std::size_t i = 0; i < names.size(); ++i) {
        baselineFailures += ::rename((baselineFolder + names[i]).c_str(), (baselineFolder + next[i]).c_str()) != 0;
      }
    }));
    names = std::move(next);

    for (const auto& entry : list.Entries()) entry->NewName = FlipName(entry->CurrentName);
    state.SetIterationTime(Seconds([&] { ApplyChanges(list, folder, set, reporter); }));
  }
  if (reporter.failures || baselineFailures) state.SkipWithError("renames failed");
}

void BM_RenameLoop(benchmark::State& state) { PlayBack(state, folders->renameRounds); }

// --- Apply: moves into subfolders ----------------------------------------------------------

// Puts every file back into the folder and removes the subfolders.
void MoveBack(const std::string& folder) {
  for (int g = 0; g < kApplyGroups; ++g) {
    const std::string sub = folder + "/" + GroupOf(g);
    DIR* dir = ::opendir(sub.c_str());
    if (!dir) continue;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    for (const auto& n : names) ::rename((sub + "/" + n).c_str(), (folder + "/" + n).c_str());
    ::rmdir(sub.c_str());
  }
}

void BM_ApplyChangesMoves(benchmark::State& state) {
  const std::string folder = folders->move.path();
  const std::string baselineFolder = folders->moveBaseline.path();
  TRenameSet set;
  set.AutoVerzeichnis = true;
  set.AutoDel = false;
  CountingReporter reporter;
  int baselineFailures = 0;
  TEntryList list;
  for (auto _ : state) {
    MoveBack(baselineFolder);
    folders->moveRounds.push_back(Seconds([&] {
      for (int i = 0; i < kApplyFiles; ++i) {
        const std::string sub = baselineFolder + "/" + GroupOf(i);
        const std::string name = ApplyName(i);
        ::mkdir(sub.c_str(), 0777);
        baselineFailures += ::rename((baselineFolder + "/" + name).c_str(), (sub + "/" + name).c_str()) != 0;
      }
    }));

    MoveBack(folder);
    list.ScanFolder(folder);
    list.CheckAll();
    for (const auto& entry : list.Entries()) {
      entry->TargetFolder = list.FFolder() + GroupOf(std::stoi(entry->CurrentName.substr(2))) + "/";
    }
    state.SetIterationTime(Seconds([&] { ApplyChanges(list, folder, set, reporter); }));
    if (!list.Empty()) ++reporter.failures;
  }
  if (reporter.failures || baselineFailures) state.SkipWithError("moves failed");
}

void BM_MkdirRenameLoop(benchmark::State& state) { PlayBack(state, folders->moveRounds); }

BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ReaddirFstatatLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_Sort100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyChangesRenames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_RenameLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ApplyChangesMoves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_MkdirRenameLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

std::string Name(const char* benchmark) { return std::string(benchmark) + "/iterations:10/manual_time"; }

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  static_assert(kRounds == 10, "Name() spells the round count");
  Folders made;
  folders = &made;
  for (int i = 0; i < kScanFiles; ++i) {
    Touch(made.scan.path() + "/IMG_" + std::to_string(i * 7919 % kScanFiles) + (i % 3 ? ".jpg" : ".png"));
  }
  ::mkdir((made.scan.path() + "/a folder").c_str(), 0777);
  MakeApplyFiles(made.rename.path());
  MakeApplyFiles(made.renameBaseline.path());
  MakeApplyFiles(made.move.path());
  MakeApplyFiles(made.moveBaseline.path());
  return bench::RunWithBounds(
      argc, argv,
      {
          {"ScanFolder, 100,000 files / readdir + fstatat", Name("BM_ScanFolder"), Name("BM_ReaddirFstatatLoop"), 1.5},
          {"sort 100,000 entries", "BM_Sort100k", "", 50e6},
          {"ApplyChanges, 20,000 renames / rename loop", Name("BM_ApplyChangesRenames"), Name("BM_RenameLoop"), 1.3},
          {"ApplyChanges, 20,000 moves into subfolders / mkdir + rename loop", Name("BM_ApplyChangesMoves"),
           Name("BM_MkdirRenameLoop"), 1.3},
      });
}
