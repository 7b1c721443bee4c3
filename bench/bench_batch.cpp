// What the clash marks and the move order cost: the preview with its marks
// beside the same preview without them, and one long chain, journal written,
// beside the bare loop that renames it in the working order (the journal's
// cost on plain renames is in bench_files' apply figure). Each pair runs on
// the same file system, alternated round by round (BenchDisk.h).
#include <fcntl.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "files/ApplyChanges.h"
#include "files/ClashMarks.h"
#include "files/EntryList.h"
#include "files/UndoJournal.h"
#include "support/Settled.h"

namespace velkaro {
namespace {

using bench::BenchFolder;
using bench::CountingReporter;
using bench::RenameNoReplaceAt;
using bench::PlayBack;
using bench::Seconds;
using bench::Touch;

constexpr int kPreviewEntries = 100'000;
constexpr int kApplyFiles = 20'000;
constexpr int kRounds = 10;

struct Folders {
  BenchFolder preview, chain, chainBare, journals;
  std::vector<double> previewRounds, chainRounds;
  Folders() {
    for (int i = 0; i < kPreviewEntries; ++i) Touch(preview.path() + "/IMG_" + std::to_string(10000 + i) + ".jpg");
    for (int i = 0; i < kApplyFiles; ++i) {
      Touch(chain.path() + "/c_" + std::to_string(i));
      Touch(chainBare.path() + "/c_" + std::to_string(i));
    }
    // A folder nobody is changing: its stamp has settled, so its names may be
    // kept from one preview to the next.
    test::WaitUntilSettled(preview.path());
  }
};
Folders* folders = nullptr;

// Rules that keep the names apart: the marks find no clash, and each target
// is looked up. The first preview reads the folder's names and is reported on
// its own; the rounds after it take them as kept, as between the previews of
// typing with "Auto Update". A round takes about 10 ms, so many rounds, and
// the two sides take turns at going first.
constexpr int kMarkRounds = 200;
double firstPreviewSeconds = -1;

void BM_PreviewWithMarks100k(benchmark::State& state) {
  const std::string folder = folders->preview.path() + "/";
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  set.ER = "IMG";
  set.DU = "img";
  set.InsertSpace = 4;
  set.Upper = true;
  std::size_t clashes = 0;
  TClashMarkState marks;  // as the window keeps them between previews
  const auto withMarks = [&] {
    return Seconds([&] {
      list.BuildPreview(set, folder);
      clashes += MarkClashes(list, folder, set.AutoVerzeichnis, &marks);
    });
  };
  const auto withoutMarks = [&] { return Seconds([&] { list.BuildPreview(set, folder); }); };
  firstPreviewSeconds = withMarks();
  for (int round = 0; auto _ : state) {
    double marked = 0;
    if (round++ % 2 == 0) {
      folders->previewRounds.push_back(withoutMarks());
      marked = withMarks();
    } else {
      marked = withMarks();
      folders->previewRounds.push_back(withoutMarks());
    }
    state.SetIterationTime(marked);
  }
  if (clashes != 0) state.SkipWithError("unexpected clashes");
}
void BM_PreviewOnly100k(benchmark::State& state) { PlayBack(state, folders->previewRounds); }
void BM_FirstPreviewWithMarks100k(benchmark::State& state) { PlayBack(state, {firstPreviewSeconds}); }

// c_i -> c_(i+1) for every file, in list order: each row waits for the one
// that holds its name, so the batch runs the chain from its far end. The
// bare loop renames in that order to begin with.
void BM_ChainOf20k(benchmark::State& state) {
  const std::string bare = folders->chainBare.path() + "/";
  const std::string folder = folders->chain.path() + "/";
  const std::string journals = folders->journals.path() + "/";
  CountingReporter reporter;
  int bareFailures = 0;
  for (int round = 0; auto _ : state) {
    std::vector<std::pair<std::string, std::string>> renames;
    for (int i = kApplyFiles - 1; i >= 0; --i) {
      renames.emplace_back(bare + "c_" + std::to_string(round + i), bare + "c_" + std::to_string(round + i + 1));
    }
    folders->chainRounds.push_back(Seconds([&] {
      for (const auto& [source, target] : renames) bareFailures += RenameNoReplaceAt(source, target) != 0;
    }));
    TEntryList list;
    list.ScanFolder(folder);
    list.CheckAll();
    std::vector<TSeriesRow> rows;
    rows.reserve(kApplyFiles);
    for (TNameEntry* entry : list.CheckedEntries()) {
      rows.push_back({entry->CurrentName.str(), "c_" + std::to_string(std::stoi(entry->CurrentName.str().substr(2)) + 1), entry});
    }
    state.SetIterationTime(Seconds([&] {
      TUndoJournal journal(journals, folder);
      ApplySeries(rows, list, folder, reporter, {.Journal = &journal});
    }));
    ++round;
  }
  if (reporter.failures || bareFailures) state.SkipWithError("renames failed");
}
void BM_ChainLoop20k(benchmark::State& state) { PlayBack(state, folders->chainRounds); }

BENCHMARK(BM_PreviewWithMarks100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMarkRounds);
BENCHMARK(BM_PreviewOnly100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMarkRounds);
BENCHMARK(BM_FirstPreviewWithMarks100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ChainOf20k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ChainLoop20k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  using bench::ManualName;
  Folders made;
  folders = &made;
  const int r = kRounds;
  return bench::RunWithBounds(
      argc, argv,
      {
          {"preview of 100,000 checked entries with marks / without", ManualName("BM_PreviewWithMarks100k", kMarkRounds),
           ManualName("BM_PreviewOnly100k", kMarkRounds), 1.5},
          {"first preview with marks, 100,000 entries, folder read", ManualName("BM_FirstPreviewWithMarks100k", 1), "",
           0},
          {"ApplySeries, one chain of 20,000 / renameat2 loop", ManualName("BM_ChainOf20k", r),
           ManualName("BM_ChainLoop20k", r), 1.5},
      });
}
