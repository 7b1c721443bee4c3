// Case-only renames on a FAT card (an image mounted through FUSE, as SD cards
// and USB sticks are): no RENAME_NOREPLACE, no hard links, case folded, so
// each rename goes through a temporary name. The batch beside the bare loop
// that does the same two renames per file and checks nothing, both relative
// to the open folder, alternated round by round on two cards alike
// (BenchDisk.h). Every rename scans its folder, so a batch costs the square
// of its size: the rounds run on 300 files, and a whole card of 2,000 runs
// once on each side.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"
#include "platform/TemporaryName.h"
#include "support/FatImage.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using bench::CountingReporter;
using bench::ManualName;
using bench::PlayBack;
using bench::Seconds;

constexpr int kRoundFiles = 300;
constexpr int kRounds = 6;
constexpr int kCardFiles = 2000;

std::string CameraName(int i, bool upper) {
  char name[32];
  std::snprintf(name, sizeof name, upper ? "DSC_%04d.JPG" : "dsc_%04d.jpg", i);
  return name;
}

// A card whose folder DCIM holds `files` camera names in capitals, written
// before it is mounted (through FUSE each new file would cost a scan of its
// folder). Each side has a card of its own: fusefat shows no more than one
// level of folders reliably.
struct TCard {
  test::FatImage fat;
  std::string failure;
  explicit TCard(int files) {
    test::TempDir seed;
    seed.mkdir("DCIM");
    for (int i = 0; i < files; ++i) seed.write("DCIM/" + CameraName(i, true), "x");
    failure = fat.Mount(seed.file("DCIM"));
  }
  std::string folder() const { return fat.file("DCIM") + "/"; }
};

// Two renames per file, the second onto the other spelling, and nothing
// else: no check that a name is free, no listing. The temporary names are
// the batch's own (their length decides how many FAT entries each takes).
int BareTwoRenames(const std::string& folder, int files, bool toUpper) {
  static unsigned counter = 0;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int failures = 0;
  for (int i = 0; i < files; ++i) {
    const std::string temporary = TemporaryName(CameraName(i, !toUpper), counter++);
    failures += ::renameat(dir, CameraName(i, !toUpper).c_str(), dir, temporary.c_str()) != 0;
    failures += ::renameat(dir, temporary.c_str(), dir, CameraName(i, toUpper).c_str()) != 0;
  }
  ::close(dir);
  return failures;
}

// The batch the window runs for "every name to the other case": listed
// afresh, every entry checked, renamed in place.
int OurBatch(const std::string& folder, int files, bool toUpper, double& seconds) {
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  for (const TNameEntry* item : list.Entries()) {
    auto& entry = const_cast<TNameEntry&>(*item);
    std::string name = entry.CurrentName.str();
    for (char& c : name) c = static_cast<char>(toUpper ? std::toupper(static_cast<unsigned char>(c))
                                                       : std::tolower(static_cast<unsigned char>(c)));
    entry.NewName = name;
    entry.TargetFolder = folder;
  }
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.AutoDel = false;
  CountingReporter reporter;
  TApplyOutcome outcome{};
  seconds = Seconds([&] { outcome = ApplyChanges(list, folder, set, reporter); });
  // (fusefat may show a file of its own beside them, which keeps its name.)
  return outcome.Done == static_cast<std::size_t>(files) && outcome.Failed == 0 && reporter.failures == 0 ? 0 : 1;
}

void CaseOnly(benchmark::State& state, int files, std::vector<double>& bareRounds) {
  TCard ours(files), bare(files);
  if (!ours.failure.empty() || !bare.failure.empty()) return state.SkipWithError((ours.failure + bare.failure).c_str());
  int failures = 0;
  bool toUpper = false;
  for (auto _ : state) {
    bareRounds.push_back(Seconds([&] { failures += BareTwoRenames(bare.folder(), files, toUpper); }));
    double seconds = 0;
    failures += OurBatch(ours.folder(), files, toUpper, seconds);
    state.SetIterationTime(seconds);
    toUpper = !toUpper;
  }
  if (failures) state.SkipWithError("a rename failed");
}

std::vector<double> roundRounds, cardRounds;
void BM_FatCaseOnly(benchmark::State& state) { CaseOnly(state, kRoundFiles, roundRounds); }
void BM_FatTwoRenames(benchmark::State& state) { PlayBack(state, roundRounds); }
void BM_FatCaseOnlyCard(benchmark::State& state) { CaseOnly(state, kCardFiles, cardRounds); }
void BM_FatTwoRenamesCard(benchmark::State& state) { PlayBack(state, cardRounds); }

BENCHMARK(BM_FatCaseOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_FatTwoRenames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_FatCaseOnlyCard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FatTwoRenamesCard)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  return bench::RunWithBounds(
      argc, argv,
      {
          {"FAT card, 300 case-only renames / two bare renames each", ManualName("BM_FatCaseOnly", kRounds),
           ManualName("BM_FatTwoRenames", kRounds), 1.2},
          {"FAT card, 2,000 case-only renames / two bare renames each", ManualName("BM_FatCaseOnlyCard", 1),
           ManualName("BM_FatTwoRenamesCard", 1), 1.2},
      });
}
