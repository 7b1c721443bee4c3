// The preview of 100,000 files with the rules beside the Set: three regular
// rows and both transliterations, against the same preview without them,
// alternated round by round.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "EveryRuleSet.h"
#include "engine/MemoryFileLookup.h"
#include "engine/NamePipeline.h"

namespace velkaro {
namespace {

// Times BuildPreview over one list of entries twice in each round, first without and then with the
// extra rules, and does so under two Sets: a full one and one that only switches renaming on. The
// run without the extra rules goes into a shared vector and the run with them becomes the
// benchmark's own time. A second benchmark of each pair plays that vector back, so it has to run
// after the one that fills it. main then pairs the two figures as ratios.
constexpr int kFiles = 100'000;
constexpr int kRounds = 10;

// Camera names with a place, two in five of them not ASCII.
std::vector<TNameEntry> Entries() {
  const char* const places[] = {"Berlin", "München", "Paris", "Łódź", "Москва"};
  std::vector<TNameEntry> entries(kFiles);
  for (int i = 0; i < kFiles; ++i) {
    TNameEntry& e = entries[static_cast<std::size_t>(i)];
    // The number runs from 100000 to 199999, so it stays six digits wide and no two names are
    // alike.
    e.CurrentName = "IMG_" + std::to_string(100000 + i) + " Urlaub " + places[i % 5] + " 2003-07-14.jpg";
    e.Checked = true;
  }
  return entries;
}

// Renaming with no rule of the Set on: the rules beside it are then nearly all the work.
TRenameSet RenamingOnly() {
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  return set;
}

// The first two rows do not fit the names as Entries() builds them: those start with "IMG_" and
// have hyphens in the date. They need a Set that changes the name first; a date that reaches the
// second row as 2003_07_14 leaves it as 14.07.2003.
TMoreRules ThreeRowsAndBothScripts() {
  return {.Rows = {{"^(\\d+)", "Bild $1", true, true},
                   {"(\\d{4})_(\\d\\d)_(\\d+)", "$3.$2.$1", true, true},
                   {"\\s+urlaub\\s+", " ", true, false}},
          .SpellOutUmlauts = true,
          .Latin = true};
}

// One vector for each pair, so that neither playback reports the other pair's rounds.
std::vector<double> plainRounds, leanRounds;

void BM_PreviewMoreRules(benchmark::State& state) {
  std::vector<TNameEntry> entries = Entries();
  const TRenameSet set = bench::EveryRuleSet();
  const TMoreRules more = ThreeRowsAndBothScripts();
  const TMemoryFileLookup files;
  for (auto _ : state) {
    plainRounds.push_back(bench::Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files)); }));
    state.SetIterationTime(
        bench::Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files, more)); }));
  }
  // Every row must have had work to do, or the figure says nothing.
  const std::string shown(entries[3].NewName.view());
  std::fprintf(stderr, "a name with the rules: %s\n", shown.c_str());
  if (shown.find("BILD") == std::string::npos || shown.find("URLAUB") != std::string::npos ||
      shown.find(".07.2003") == std::string::npos || shown.find("LODZ") == std::string::npos)
    state.SkipWithError("the rows did not match");
  state.SetItemsProcessed(state.iterations() * kFiles);
}
void BM_PreviewWithoutMoreRules(benchmark::State& state) { bench::PlayBack(state, plainRounds); }

void BM_PreviewMoreRulesOnly(benchmark::State& state) {
  std::vector<TNameEntry> entries = Entries();
  const TRenameSet set = RenamingOnly();
  const TMoreRules more = ThreeRowsAndBothScripts();
  const TMemoryFileLookup files;
  for (auto _ : state) {
    leanRounds.push_back(bench::Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files)); }));
    state.SetIterationTime(
        bench::Seconds([&] { benchmark::DoNotOptimize(BuildPreview(entries, set, "/Bilder", files, more)); }));
  }
}
void BM_PreviewNoRuleAtAll(benchmark::State& state) { bench::PlayBack(state, leanRounds); }
// Each measuring benchmark is registered ahead of its playback and with the same number of
// iterations, one recorded round for each.
BENCHMARK(BM_PreviewMoreRules)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewWithoutMoreRules)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewMoreRulesOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_PreviewNoRuleAtAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using velkaro::bench::Bound;
  using velkaro::bench::ManualName;
  const int r = velkaro::kRounds;
  return velkaro::bench::RunWithBounds(
      argc, argv,
      {
          Bound{"preview, 100,000 files, three regular rows and both scripts / without them",
                ManualName("BM_PreviewMoreRules", r), ManualName("BM_PreviewWithoutMoreRules", r), 2.0},
          Bound{"the same with no rule of the Set on / a bare renaming preview",
                ManualName("BM_PreviewMoreRulesOnly", r), ManualName("BM_PreviewNoRuleAtAll", r), 0},
      });
}
