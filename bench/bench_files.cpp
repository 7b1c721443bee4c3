// The folder scan, the sort and the apply command on big folders, each beside
// the bare loop that does the same work and nothing more, on the same file
// system, alternated with it round by round (BenchDisk.h). The folders live
// under /tmp and go when the run ends.
#include <QApplication>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "BenchDisk.h"
#include "support/Settled.h"
#include "BenchRatio.h"
#include "engine/MemoryFileLookup.h"
#include "files/ApplyChanges.h"
#include "files/EntryList.h"
#include "files/UndoJournal.h"
#include "platform/Path.h"
#include "ui/ProgressWindow.h"
#include "ui/Progress_U.h"

namespace velkaro {
namespace {

using bench::BenchFolder;
using bench::CountingReporter;
using bench::RenameNoReplaceAt;
using bench::PlayBack;
using bench::Seconds;
using bench::Touch;
using test::WaitUntilSettled;

constexpr int kSmallScan = 100'000;
constexpr int kBigScan = 1'000'000;
constexpr int kSortEntries = 100'000;
constexpr int kApplyFiles = 20'000;
constexpr int kApplyGroups = 200;  // subfolders for the moves
constexpr int kRounds = 10;
// One round of 20,000 renames takes from 0.45 to 0.75 s on either side,
// however they are set up (the file system's own moods): ten rounds leave the
// ratio some 5 % to chance, three times as many under 3 %.
constexpr int kRenameRounds = 30;

// A rule change's preview with nothing on disk to ask: the apply benchmarks
// want only its NewName and TargetFolder.
void Preview(TEntryList& list, const TRenameSet& set) {
  TMemoryFileLookup nothing;
  list.BuildPreview(set, list.FFolder(), nothing);
}

// Writes a fixture's new files out before anything is timed, so their
// writeback does not fall into the first rounds.
void SettleOnDisk(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

// --- Scan --------------------------------------------------------------------------

// What the scan reads, and nothing more: the names of the plain files, as
// strings, from d_type, with a stat only where d_type cannot tell.
std::vector<std::string> BareReaddir(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  const int fd = ::dirfd(dir);
  struct stat st;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const bool plain = e->d_type == DT_REG || ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
                                               ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode));
    if (plain) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  return names;
}

struct ScanFolder {
  BenchFolder dir;
  explicit ScanFolder(int files) {
    char name[32];
    for (int i = 0; i < files; ++i) {
      std::snprintf(name, sizeof name, "/IMG_%07d.%s", i, i % 3 ? "jpg" : "png");
      Touch(dir.path() + name);
    }
    ::mkdir((dir.path() + "/a folder").c_str(), 0777);
    SettleOnDisk(dir.path());
  }
};

// Made when a benchmark first asks for them, so a run filtered to other
// benchmarks does not wait for a million files; both stay until the run ends.
ScanFolder& SmallScan() {
  static ScanFolder folder(kSmallScan);
  return folder;
}
ScanFolder& BigScan() {
  static ScanFolder folder(kBigScan);
  return folder;
}

// One untimed round of each side first: the first listing into a new list
// also pays for fresh memory, which a window listing again does not.
void Scan(benchmark::State& state, ScanFolder& folder, std::size_t files, std::vector<double>& bareRounds) {
  TEntryList list;
  list.ScanFolder(folder.dir.path());
  benchmark::DoNotOptimize(BareReaddir(folder.dir.path()));
  for (auto _ : state) {
    bareRounds.push_back(Seconds([&] { benchmark::DoNotOptimize(BareReaddir(folder.dir.path())); }));
    state.SetIterationTime(Seconds([&] { list.ScanFolder(folder.dir.path()); }));
  }
  if (list.Count() != files) state.SkipWithError("scan missed files");
}

std::vector<double> smallScanRounds, bigScanRounds;
void BM_ScanFolder100k(benchmark::State& state) { Scan(state, SmallScan(), kSmallScan, smallScanRounds); }
void BM_BareReaddir100k(benchmark::State& state) { PlayBack(state, smallScanRounds); }
void BM_ScanFolder1M(benchmark::State& state) { Scan(state, BigScan(), kBigScan, bigScanRounds); }
void BM_BareReaddir1M(benchmark::State& state) { PlayBack(state, bigScanRounds); }

// --- Sort ----------------------------------------------------------------------------

// The list's order folds a-z to capitals and compares bytes.
std::string Folded(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::vector<std::string> CameraNames() {
  std::vector<std::string> names;
  char name[32];
  for (int i = 0; i < kSortEntries; ++i) {
    std::snprintf(name, sizeof name, "IMG_%06d.jpg", i + 1);
    names.emplace_back(name);
  }
  return names;
}

std::vector<std::string> WordNames() {
  std::vector<std::string> names;
  std::mt19937 random(1);
  static const char* const kWords[] = {"Urlaub", "urlaub", "Foto", "IMG_", "Äpfel", "scan", "Bericht "};
  for (int i = 0; i < kSortEntries; ++i)
    names.push_back(std::string(kWords[random() % 7]) + std::to_string(random() % 100000) + "_" + std::to_string(i) +
                    ".jpg");
  return names;
}

// Each round sorts by the other column. The preview swaps the digits, so the
// two columns' orders have nothing to do with each other and every sort starts
// from a scrambled order; the bare std::sort gets the same keys, folded, in the
// same order.
void Sort(benchmark::State& state, std::vector<std::string> names, std::vector<double>& bareRounds) {
  TEntryList list;
  list.Assign("/bench", std::move(names));
  list.CheckAll();
  TRenameSet set;
  set.ER = "0123456789";
  set.DU = "7305918246";
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  Preview(list, set);
  for (auto _ : state) {
    const int column = list.FSortColumn() == 0 ? 1 : 0;
    std::vector<std::string> keys;
    keys.reserve(list.Count());
    for (const TNameEntry* e : list.Entries()) keys.push_back(Folded((column == 0 ? e->CurrentName : e->NewName).str()));
    bareRounds.push_back(Seconds([&] { std::sort(keys.begin(), keys.end()); }));
    state.SetIterationTime(Seconds([&] { list.SortByColumn(column); }));
  }
}

std::vector<double> cameraRounds, wordRounds;
void BM_SortCamera100k(benchmark::State& state) { Sort(state, CameraNames(), cameraRounds); }
void BM_StdSortCamera100k(benchmark::State& state) { PlayBack(state, cameraRounds); }
void BM_SortWords100k(benchmark::State& state) { Sort(state, WordNames(), wordRounds); }
void BM_StdSortWords100k(benchmark::State& state) { PlayBack(state, wordRounds); }

// --- Apply -----------------------------------------------------------------------------

// Each side's folder is made file by file alongside the other's, so neither
// gets the better place on disk. Made on first use, as the scan's folders.
struct RenameFolders {
  BenchFolder rename, renameBare, journals;
  RenameFolders() {
    for (int i = 0; i < kApplyFiles; ++i) {
      const std::string plain = "/a_" + std::to_string(i) + ".txt";
      Touch(rename.path() + plain);
      Touch(renameBare.path() + plain);
    }
    SettleOnDisk(rename.path());
  }
};
RenameFolders& RenameFixture() {
  static RenameFolders folders;
  return folders;
}

struct MoveFolders {
  BenchFolder move, moveBare;
  MoveFolders() {
    for (int i = 0; i < kApplyFiles; ++i) {
      const std::string grouped = "/g" + std::to_string(i % kApplyGroups) + " " + std::to_string(i) + ".txt";
      Touch(move.path() + grouped);
      Touch(moveBare.path() + grouped);
    }
    SettleOnDisk(move.path());
  }
};
MoveFolders& MoveFixture() {
  static MoveFolders folders;
  return folders;
}

std::vector<double> renameRounds, moveRounds;

// Every round turns a_i.txt into b_i.txt or back. The two folders take turns
// between the sides: where a folder's blocks happen to lie can make all its
// renames a few percent quicker than the other's for the whole run, and so
// that favours neither side. Each side's folder is listed just before its
// turn, so both find it as freshly read, and as a user finds a folder they
// pick: untouched for a moment (the last round renamed both).
void BM_ApplyChangesRenames(benchmark::State& state) {
  RenameFolders& fixture = RenameFixture();
  const std::string folders[2] = {fixture.rename.path(), fixture.renameBare.path()};
  TEntryList lists[2];
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.AutoDel = false;
  set.Umbenennen = true;
  CountingReporter reporter;
  int bareFailures = 0;
  char from = 'a';
  std::size_t round = 0;
  for (auto _ : state) {
    const std::size_t mine = round % 2, other = 1 - mine;
    ++round;
    const char to = from == 'a' ? 'b' : 'a';
    WaitUntilSettled(folders[0]);
    WaitUntilSettled(folders[1]);
    // In the order the batch renames them, its list's: the order decides
    // which of the folder's blocks each rename touches next, and the numbers'
    // own order (the order the files were made in) measured cheaper.
    lists[other].ScanFolder(folders[other]);
    const std::string bare = folders[other] + "/";
    std::vector<std::pair<std::string, std::string>> renames;
    for (const TNameEntry* entry : lists[other].Entries()) {
      const std::string_view number = entry->CurrentName.view().substr(1);
      renames.emplace_back(bare + from + std::string(number), bare + to + std::string(number));
    }
    renameRounds.push_back(Seconds([&] {
      for (const auto& [source, target] : renames) bareFailures += RenameNoReplaceAt(source, target) != 0;
    }));
    TEntryList& list = lists[mine];
    list.ScanFolder(folders[mine]);
    list.CheckAll();
    set.ER = std::string(1, from);
    set.DU = std::string(1, to);
    Preview(list, set);
    // As the window runs it: the undo journal written, the progress window
    // shown from the first file and kept drawing, so their whole cost is in
    // the figure.
    TProgressDlg dialog;
    state.SetIterationTime(Seconds([&] {
      TUndoJournal journal(fixture.journals.path() + "/", IncludeTrailingDelimiter(folders[mine]));
      TProgressWindow progress(dialog, QStringLiteral("Umbenennen …"), {.ShowAfterMs = 0, .PumpEveryMs = TProgressPacing{}.PumpEveryMs});
      ApplyChanges(list, folders[mine], set, reporter, {.Progress = &progress, .Journal = &journal});
    }));
    if (list.At(0).CurrentName[0] != to) ++reporter.failures;
    from = to;
  }
  if (reporter.failures || bareFailures) state.SkipWithError("renames failed");
}
void BM_RenameLoop(benchmark::State& state) { PlayBack(state, renameRounds); }

// Puts every file back into the folder and removes the subfolders.
void MoveBack(const std::string& folder) {
  for (int g = 0; g < kApplyGroups; ++g) {
    const std::string sub = folder + "/g" + std::to_string(g);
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

// Files "g<k> <i>.txt" go into subfolder g<k>: KillEnde " " leaves the group.
void BM_ApplyChangesMoves(benchmark::State& state) {
  MoveFolders& fixture = MoveFixture();
  const std::string folder = fixture.move.path();
  const std::string bare = fixture.moveBare.path();
  TRenameSet set;
  set.KillEnde = " ";
  set.AutoVerzeichnis = true;
  set.AutoDel = false;
  set.Umbenennen = false;
  CountingReporter reporter;
  int bareFailures = 0;
  TEntryList list;
  for (auto _ : state) {
    MoveBack(bare);
    std::vector<std::pair<std::string, std::string>> moves;
    for (int i = 0; i < kApplyFiles; ++i) {
      const std::string group = "/g" + std::to_string(i % kApplyGroups);
      const std::string name = group + " " + std::to_string(i) + ".txt";
      moves.emplace_back(bare + name, bare + group + name);
    }
    moveRounds.push_back(Seconds([&] {
      for (int g = 0; g < kApplyGroups; ++g) ::mkdir((bare + "/g" + std::to_string(g)).c_str(), 0777);
      for (const auto& [source, target] : moves) bareFailures += RenameNoReplaceAt(source, target) != 0;
    }));

    MoveBack(folder);
    list.ScanFolder(folder);
    list.CheckAll();
    Preview(list, set);
    state.SetIterationTime(Seconds([&] { ApplyChanges(list, folder, set, reporter); }));
    if (!list.Empty()) ++reporter.failures;
  }
  if (reporter.failures || bareFailures) state.SkipWithError("moves failed");
}
void BM_MkdirRenameLoop(benchmark::State& state) { PlayBack(state, moveRounds); }

constexpr int kBigRounds = 5;
BENCHMARK(BM_ScanFolder100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_BareReaddir100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ScanFolder1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kBigRounds);
BENCHMARK(BM_BareReaddir1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kBigRounds);
BENCHMARK(BM_SortCamera100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_StdSortCamera100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_SortWords100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_StdSortWords100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_ApplyChangesRenames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRenameRounds);
BENCHMARK(BM_RenameLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRenameRounds);
BENCHMARK(BM_ApplyChangesMoves)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_MkdirRenameLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using namespace velkaro;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the apply figure runs with the progress window
  using bench::ManualName;
  const int r = kRounds;
  return bench::RunWithBounds(
      argc, argv,
      {
          {"ScanFolder, 100,000 files / bare readdir into strings", ManualName("BM_ScanFolder100k", r),
           ManualName("BM_BareReaddir100k", r), 1.5},
          {"ScanFolder, 1,000,000 files / bare readdir into strings", ManualName("BM_ScanFolder1M", kBigRounds),
           ManualName("BM_BareReaddir1M", kBigRounds), 1.5},
          {"sort 100,000 camera names / std::sort of folded keys", ManualName("BM_SortCamera100k", r),
           ManualName("BM_StdSortCamera100k", r), 1.2},
          {"sort 100,000 random words / std::sort of folded keys", ManualName("BM_SortWords100k", r),
           ManualName("BM_StdSortWords100k", r), 1.2},
          {"ApplyChanges, 20,000 renames, journal + progress / renameat2 loop",
           ManualName("BM_ApplyChangesRenames", kRenameRounds), ManualName("BM_RenameLoop", kRenameRounds), 1.1},
          {"ApplyChanges, 20,000 moves / one mkdir per folder + renameat2", ManualName("BM_ApplyChangesMoves", r),
           ManualName("BM_MkdirRenameLoop", r), 1.3},
      });
}
