// The name pipeline over big lists. The bounded preview runs on a real folder
// of 100,000 files that has just changed, so the preview must read it, with
// names new to the kernel each round (a rule change means new candidates),
// beside the same preview answered from a folder held in memory plus one bare
// readdir of the folder; the sides are alternated round by round.
#include <dirent.h>

#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "EveryRuleSet.h"
#include "engine/AutoNumbering.h"
#include "engine/MemoryFileLookup.h"
#include "engine/NamePipeline.h"
#include "platform/FileExists.h"
#include "platform/ListedFileLookup.h"

namespace velkaro {
namespace {

using bench::BenchFolder;
using bench::Seconds;

constexpr int kPreviewFiles = 100'000;
constexpr int kRounds = 10;

// Unique per entry and per round, so no candidate of a round was asked before.
std::string MixedName(int i, int round) {
  return "x_urlaub 2003-07 MeinFoto#" + std::to_string(round * 1'000'000 + i) + "~v2." + (i % 3 ? "jpg" : "\xC3\xB6.png");
}

void Rename(std::vector<TNameEntry>& entries, int round) {
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    TNameEntry& e = entries[static_cast<std::size_t>(i)];
    e.CurrentName = MixedName(i, round);
    e.Checked = true;
  }
}

struct PreviewFolder {
  BenchFolder dir;
  TMemoryFileLookup memory;  // the same files, held in memory
  PreviewFolder() {
    for (int i = 0; i < kPreviewFiles; ++i) {
      const std::string name = MixedName(i, 0);
      bench::Touch(dir.path() + "/" + name);
      memory.Add(dir.path() + "/" + name);
    }
  }
};

PreviewFolder& previewFolder() {
  static PreviewFolder folder;
  return folder;
}

std::vector<double> memoryRounds, memoryAndReaddirRounds, statRounds;
int nextRound = 1;

// The program's own lookup for a preview run, with what the last run read
// of the folder kept, as the entry list keeps it.
bool PreviewOnDisk(std::vector<TNameEntry>& entries, const TRenameSet& set, const std::string& folder) {
  static TFolderIndex kept;
  const TListedFileLookup disk(folder, &kept);
  return BuildPreview(entries, set, folder, disk);
}

// The folder's names as strings, and nothing else.
std::vector<std::string> BareReaddir(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] != '.') names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  return names;
}

// A file made and removed again: the folder's stamp moves, so what a
// preview kept of it no longer counts.
void ChangeFolder(const std::string& folder) {
  const std::string file = folder + "/changed";
  bench::Touch(file);
  ::unlink(file.c_str());
}

void BM_PreviewRealFolder(benchmark::State& state) {
  PreviewFolder& f = previewFolder();
  const TRenameSet set = bench::EveryRuleSet();
  std::vector<TNameEntry> entries(kPreviewFiles);
  for (auto _ : state) {
    Rename(entries, nextRound++);
    const double inMemory =
        Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, f.dir.path(), f.memory)); });
    memoryRounds.push_back(inMemory);
    memoryAndReaddirRounds.push_back(inMemory + Seconds([&] { benchmark::DoNotOptimize(BareReaddir(f.dir.path())); }));
    Rename(entries, nextRound++);
    ChangeFolder(f.dir.path());
    state.SetIterationTime(Seconds([&] { benchmark::DoNotOptimize(PreviewOnDisk(entries, set, f.dir.path())); }));
    Rename(entries, nextRound++);
    const TDiskFileLookup statEach;
    statRounds.push_back(Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, f.dir.path(), statEach)); }));
  }
  state.SetItemsProcessed(state.iterations() * kPreviewFiles);
}
void BM_PreviewInMemory(benchmark::State& state) { bench::PlayBack(state, memoryRounds); }
void BM_PreviewInMemoryPlusReaddir(benchmark::State& state) { bench::PlayBack(state, memoryAndReaddirRounds); }
// One stat per candidate, as the preview once asked the disk: for comparison.
void BM_PreviewStatPerCandidate(benchmark::State& state) { bench::PlayBack(state, statRounds); }
BENCHMARK(BM_PreviewRealFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewInMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewInMemoryPlusReaddir)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewStatPerCandidate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

TRenameSet NumberingSet() {
  TRenameSet set;
  set.KillEnde = "-";
  set.AutoNum = true;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  return set;
}

std::vector<TNameEntry> SeriesEntries(int count) {
  std::vector<TNameEntry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    entries[static_cast<std::size_t>(i)].CurrentName = "Foto-" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
    entries[static_cast<std::size_t>(i)].Checked = true;
  }
  return entries;
}

void BM_AutoNumMemory(benchmark::State& state) {
  const TRenameSet set = NumberingSet();
  std::vector<TNameEntry> entries = SeriesEntries(static_cast<int>(state.range(0)));
  TMemoryFileLookup files;
  for (int n = 1; n <= 100; n += 3) files.Add("/Bilder/Foto " + FormatNumber(n, 3) + ".jpg");
  for (auto _ : state) benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files));
}
BENCHMARK(BM_AutoNumMemory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AutoNumDisk(benchmark::State& state) {
  const TRenameSet set = NumberingSet();
  std::vector<TNameEntry> entries = SeriesEntries(static_cast<int>(state.range(0)));
  BenchFolder dir;
  for (int n = 1; n <= 100; n += 3) bench::Touch(dir.path() + "/Foto " + FormatNumber(n, 3) + ".jpg");
  for (auto _ : state) benchmark::DoNotOptimize(PreviewOnDisk(entries, set, dir.path()));
}
BENCHMARK(BM_AutoNumDisk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using velkaro::bench::Bound;
  using velkaro::bench::ManualName;
  const int r = velkaro::kRounds;
  return velkaro::bench::RunWithBounds(
      argc, argv,
      {
          Bound{"preview, 100,000 files, every rule on, real folder", ManualName("BM_PreviewRealFolder", r), "", 150e6},
          Bound{"preview, folder just changed / in memory + one bare readdir", ManualName("BM_PreviewRealFolder", r),
                ManualName("BM_PreviewInMemoryPlusReaddir", r), 1.2},
          Bound{"preview, folder just changed / in memory", ManualName("BM_PreviewRealFolder", r),
                ManualName("BM_PreviewInMemory", r), 0},
          Bound{"preview real folder / one stat per candidate, as before", ManualName("BM_PreviewRealFolder", r),
                ManualName("BM_PreviewStatPerCandidate", r), 0},
          Bound{"AutoNum, one base, in memory: 20,000 vs 2,000 entries", "BM_AutoNumMemory/20000", "BM_AutoNumMemory/2000", 15},
          Bound{"AutoNum, one base, real folder: 20,000 vs 2,000 entries", "BM_AutoNumDisk/20000", "BM_AutoNumDisk/2000", 15},
      });
}
