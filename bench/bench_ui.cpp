// The main window on a folder of 1,000,000 files, as the user waits for it:
// from the start of a new process to the list drawn with its preview (the
// window made and shown, the folder listed, all checked, one preview with
// every rule on), within 1.5 s, and the process's peak resident size within
// 400 MiB, from the kernel's count for the child. Each round is a process of
// its own: this program started again with --window-run.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "BenchRatio.h"
#include "support/Settled.h"
#include "support/TempDir.h"
#include "controls/KVEdit.h"
#include "controls/UpDownEx.h"
#include "platform/FolderSnapshot.h"
#include "ui/EntryListView.h"
#include "ui/ModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace {

constexpr int kFiles = 1000000;

// The folder browser always answers with the big folder.
class TFixedDialogs final : public velkaro::IModalDialogs {
 public:
  explicit TFixedDialogs(QString folder) : folder_(std::move(folder)) {}
  std::optional<QString> BrowseForFolder(QWidget*, const QString&) override { return folder_; }
  std::optional<QString> OpenSetFile(QWidget*) override { return std::nullopt; }
  std::optional<QString> SaveSetFile(QWidget*) override { return std::nullopt; }
  void ShowMessage(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }

 private:
  QString folder_;
};

struct TBigFolder {
  velkaro::test::TempDir exe;
  velkaro::test::TempDir dir;
  TBigFolder() {
    char name[64];
    for (int i = 0; i < kFiles; ++i) {
      std::snprintf(name, sizeof name, "/Urlaub_%07d_IMG.jpg", i);
      const int fd = ::open((dir.path() + name).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) ::close(fd);
    }
    // A folder the user picks has not just changed: it is on disk, not still
    // being written out while the window reads it, and its times lie a moment
    // back. (The preview and the clash marks take the listing's read only
    // then, and read the folder again otherwise, which a folder made the
    // instant before would always have them do.)
    ::sync();
    velkaro::test::WaitUntilSettled(dir.path());
  }
};

TBigFolder& bigFolder() {
  static TBigFolder folder;
  return folder;
}

// Every rule of the Set on, through the controls.
void EveryRuleOn(velkaro::TForm1& form) {
  form.LoescheAnfang->setPosition(1);
  form.LoescheEnde->setPosition(1);
  form.InsertSpace->setPosition(4);
  form.KillAnfang->setText("_");
  form.KillEnde->setText("~");
  form.KillChar->setText("#");
  form.ER->setText("_");
  form.DU->setText("-");
  for (QCheckBox* box : {form.Trennen, form.gross, form.Upper, form.Tauschen, form.AutoNum, form.AutoVerzeichnis,
                         form.Umbenennen})
    box->setChecked(true);
}

// The window made and shown, F2, "alle wählen", "Aktualisieren (F5)", the
// list drawn; then one byte on stdout says so.
int WindowRun(int argc, char** argv, const char* folder, const char* exeFolder) {
  QApplication app(argc, argv);
  TFixedDialogs dialogs(QString::fromUtf8(folder));
  velkaro::TForm1 form(exeFolder, dialogs);
  form.show();
  QApplication::processEvents();
  EveryRuleOn(form);
  form.BClick(form.Dir);
  form.BClick(form.WahlAlle);
  form.BClick(form.UpdateList);
  form.LV->viewport()->repaint();
  QApplication::processEvents();
  const bool listed = form.List().FMarkCount() == kFiles;
  const bool previewed = form.List().At(0).NewName != form.List().At(0).CurrentName;
  const char verdict = listed && previewed ? 'y' : 'n';
  if (::write(1, &verdict, 1) != 1) return 1;
  std::_Exit(0);  // the user has what they waited for; the teardown is no part of it
}

std::string selfPath;
double peakResidentMiB = -1;

void BM_StartListCheckPreviewRedraw(benchmark::State& state) {
  TBigFolder& big = bigFolder();
  std::vector<std::string> words{selfPath, "--window-run", big.dir.path(), big.exe.path()};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    int out[2];
    if (::pipe(out) != 0) return state.SkipWithError("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, selfPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char verdict = 0;
    const bool answered = spawned == 0 && ::read(out[0], &verdict, 1) == 1;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (spawned == 0) ::wait4(child, &status, 0, &usage);
    peakResidentMiB = std::max(peakResidentMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (!answered || verdict != 'y') state.SkipWithError("not every file listed, checked and previewed");
  }
}
BENCHMARK(BM_StartListCheckPreviewRedraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The bare listing of the same folder, for scale in the table (no bound:
// the window does far more than list the names).
void BM_BareReaddir(benchmark::State& state) {
  TBigFolder& big = bigFolder();
  for (auto _ : state) {
    DIR* d = ::opendir(big.dir.path().c_str());
    int n = 0;
    while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
    ::closedir(d);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BareReaddir)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 4 && std::strcmp(argv[1], "--window-run") == 0) return WindowRun(1, argv, argv[2], argv[3]);
  selfPath = "/proc/self/exe";
  char resolved[4096];
  const ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  if (n > 0) selfPath.assign(resolved, static_cast<std::size_t>(n));
  int failed = velkaro::bench::RunWithBounds(
      argc, argv,
      {{"main window, new process to list with preview, 1,000,000 files",
        "BM_StartListCheckPreviewRedraw/iterations:3/manual_time", "", 1.5e9}});
  if (peakResidentMiB >= 0) {
    const bool ok = peakResidentMiB <= 400.0;
    failed |= !ok;
    std::printf("%-60s  %10.1f MiB  (bound 400.0 MiB)  %s\n", "main window's process: peak resident size",
                peakResidentMiB, ok ? "ok" : "OVER");
  }
  return failed;
}
