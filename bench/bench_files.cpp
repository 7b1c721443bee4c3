// The folder scan, the sort and the apply command on big folders, each beside
// the bare system-call loop that does the same work on disk. The folders live
// under /tmp and go when the run ends.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
  std::string sub(const std::string& name) const {
    const std::string p = path_ + "/" + name;
    ::mkdir(p.c_str(), 0777);
    return p;
  }

 private:
  std::string path_;
};

void Touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  ::close(fd);
}

std::string ScanName(int i) { return "IMG_" + std::to_string(i * 7919 % kScanFiles) + (i % 3 ? ".jpg" : ".png"); }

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

void BM_ScanFolder(benchmark::State& state) {
  TEntryList list;
  for (auto _ : state) {
    list.ScanFolder(folders->scan.path());
    benchmark::DoNotOptimize(list.Count());
  }
}

void BM_ReaddirFstatatLoop(benchmark::State& state) {
  for (auto _ : state) {
    DIR* dir = ::opendir(folders->scan.path().c_str());
    const int fd = ::dirfd(dir);
    std::size_t files = 0;
    struct stat st;
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      if (::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) ++files;
    }
    ::closedir(dir);
    benchmark::DoNotOptimize(files);
  }
}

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
  for (int i = 0; i < kApplyFiles; ++i) Touch(folder + "/a_" + std::to_string(i) + ".txt");
}

void BM_ApplyChangesRenames(benchmark::State& state) {
  const std::string folder = folders->rename.path();
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.AutoDel = false;
  CountingReporter reporter;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : list.Entries()) entry->NewName = FlipName(entry->CurrentName);
    state.ResumeTiming();
    ApplyChanges(list, folder, set, reporter);
  }
  if (reporter.failures) state.SkipWithError("renames failed");
}

void BM_RenameLoop(benchmark::State& state) {
  const std::string folder = folders->renameBaseline.path() + "/";
  std::vector<std::string> names;
  for (int i = 0; i < kApplyFiles; ++i) names.push_back("a_" + std::to_string(i) + ".txt");
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> next;
    next.reserve(names.size());
    for (const auto& name : names) next.push_back(FlipName(name));
    state.ResumeTiming();
    for (std::size_t i = 0; i < names.size(); ++i) {
      failures += ::rename((folder + names[i]).c_str(), (folder + next[i]).c_str()) != 0;
    }
    names = std::move(next);
  }
  if (failures) state.SkipWithError("renames failed");
}

// --- Apply: moves into subfolders ----------------------------------------------------------

// Puts every file back into the folder and removes the subfolders, untimed.
void MoveBack(const std::string& folder) {
  for (int g = 0; g < kApplyGroups; ++g) {
    const std::string sub = folder + "/" + GroupOf(g);
    if (DIR* dir = ::opendir(sub.c_str())) {
      std::vector<std::string> names;
      while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
      }
      ::closedir(dir);
      for (const auto& n : names) ::rename((sub + "/" + n).c_str(), (folder + "/" + n).c_str());
      ::rmdir(sub.c_str());
    }
  }
}

void BM_ApplyChangesMoves(benchmark::State& state) {
  const std::string folder = folders->move.path();
  TRenameSet set;
  set.AutoVerzeichnis = true;
  set.AutoDel = false;
  CountingReporter reporter;
  TEntryList list;
  for (auto _ : state) {
    state.PauseTiming();
    MoveBack(folder);
    list.ScanFolder(folder);
    list.CheckAll();
    for (const auto& entry : list.Entries()) {
      entry->TargetFolder = list.FFolder() + GroupOf(std::stoi(entry->CurrentName.substr(2))) + "/";
    }
    state.ResumeTiming();
    ApplyChanges(list, folder, set, reporter);
  }
  if (reporter.failures || !list.Empty()) state.SkipWithError("moves failed");
}

void BM_MkdirRenameLoop(benchmark::State& state) {
  const std::string folder = folders->moveBaseline.path();
  std::vector<std::string> names;
  for (int i = 0; i < kApplyFiles; ++i) names.push_back("a_" + std::to_string(i) + ".txt");
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MoveBack(folder);
    state.ResumeTiming();
    for (int i = 0; i < kApplyFiles; ++i) {
      const std::string sub = folder + "/" + GroupOf(i);
      ::mkdir(sub.c_str(), 0777);
      failures += ::rename((folder + "/" + names[static_cast<std::size_t>(i)]).c_str(),
                           (sub + "/" + names[static_cast<std::size_t>(i)]).c_str()) != 0;
    }
  }
  if (failures) state.SkipWithError("moves failed");
}

BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirFstatatLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyChangesRenames)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RenameLoop)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ApplyChangesMoves)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_MkdirRenameLoop)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  Folders made;
  folders = &made;
  for (int i = 0; i < kScanFiles; ++i) Touch(made.scan.path() + "/" + ScanName(i));
  made.scan.sub("a folder");
  MakeApplyFiles(made.rename.path());
  MakeApplyFiles(made.renameBaseline.path());
  MakeApplyFiles(made.move.path());
  MakeApplyFiles(made.moveBaseline.path());
  return bench::RunWithBounds(
      argc, argv,
      {
          {"ScanFolder, 100,000 files / readdir + fstatat", "BM_ScanFolder", "BM_ReaddirFstatatLoop", 1.5},
          {"sort 100,000 entries", "BM_Sort100k", "", 50e6},
          {"ApplyChanges, 20,000 renames / rename loop", "BM_ApplyChangesRenames/iterations:10",
           "BM_RenameLoop/iterations:10", 1.3},
          {"ApplyChanges, 20,000 moves into subfolders / mkdir + rename loop",
           "BM_ApplyChangesMoves/iterations:6", "BM_MkdirRenameLoop/iterations:6", 1.3},
      });
}
