// The name pipeline over big lists. The folder is held in memory for the
// bounded figures, so they measure the pipeline and not the kernel's name
// cache; the same numbering runs once more against a real temporary folder,
// printed for comparison only.
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "engine/MemoryFileLookup.h"
#include "engine/NamePipeline.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using TEntries = std::vector<std::unique_ptr<TNameEntry>>;

TEntries MakeEntries(int count, const std::string& (*name)(int, std::string&)) {
  TEntries entries;
  entries.reserve(static_cast<size_t>(count));
  std::string buffer;
  for (int i = 0; i < count; ++i) {
    auto e = std::make_unique<TNameEntry>();
    e->CurrentName = name(i, buffer);
    e->NewName = e->CurrentName;
    e->Checked = true;
    entries.push_back(std::move(e));
  }
  return entries;
}

const std::string& MixedName(int i, std::string& out) {
  out = "x_urlaub 2003-07 MeinFoto#" + std::to_string(i) + "~v2." + (i % 3 ? "jpg" : "\xC3\xB6.png");
  return out;
}

const std::string& SeriesName(int i, std::string& out) {
  out = "Foto-" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
  return out;
}

void BM_BuildPreview100k(benchmark::State& state) {
  TRenameSet set;
  set.LoescheAnfang = 1;
  set.LoescheEnde = 1;
  set.KillAnfang = "_";
  set.KillEnde = "~";
  set.KillChar = "#";
  set.ER = "-.";
  set.DU = "_ ";
  set.InsertSpace = 4;
  set.Trennen = set.gross = set.Upper = set.Tauschen = set.AutoNum = set.AutoVerzeichnis = set.Umbenennen = true;
  TEntries entries = MakeEntries(100000, MixedName);
  TMemoryFileLookup files;
  for (bool any = false; auto _ : state) {
    any = BuildPreview(entries, set, "/Bilder", files);
    benchmark::DoNotOptimize(any);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BuildPreview100k)->Unit(benchmark::kMillisecond);

TRenameSet NumberingSet() {
  TRenameSet set;
  set.KillEnde = "-";
  set.AutoNum = true;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  return set;
}

void BM_AutoNumMemory(benchmark::State& state) {
  const TRenameSet set = NumberingSet();
  TEntries entries = MakeEntries(static_cast<int>(state.range(0)), SeriesName);
  TMemoryFileLookup files;
  for (int n = 1; n <= 100; n += 3) files.Add("/Bilder/Foto " + FormatNumber(n, 3) + ".jpg");
  for (auto _ : state) benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files));
}
BENCHMARK(BM_AutoNumMemory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AutoNumDisk(benchmark::State& state) {
  const TRenameSet set = NumberingSet();
  TEntries entries = MakeEntries(static_cast<int>(state.range(0)), SeriesName);
  test::TempDir dir;
  for (int n = 1; n <= 100; n += 3) dir.write("Foto " + FormatNumber(n, 3) + ".jpg");
  const TDiskFileLookup files;
  for (auto _ : state) benchmark::DoNotOptimize(BuildPreview(entries, set, dir.path(), files));
}
BENCHMARK(BM_AutoNumDisk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using velkaro::bench::Bound;
  return velkaro::bench::RunWithBounds(
      argc, argv,
      {
          Bound{"BuildPreview, 100,000 entries, every rule on: per entry", "BM_BuildPreview100k", "", 2000, 100000},
          Bound{"AutoNum, one base, in memory: 20,000 vs 2,000 entries", "BM_AutoNumMemory/20000", "BM_AutoNumMemory/2000", 15},
      });
}
