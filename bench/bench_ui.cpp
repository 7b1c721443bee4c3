// The main window on a folder of 1,000,000 files: start, listing, checking
// all, one preview with every rule on and the redraw of the list, within 1.5 s.
// The peak resident size is the kernel's count for the whole process; the
// bench script also runs this program under /usr/bin/time -v.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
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

// The window made and shown, F2, "alle wählen", "Aktualisieren (F5)", the list drawn.
void BM_StartListCheckPreviewRedraw(benchmark::State& state) {
  TBigFolder& big = bigFolder();
  TFixedDialogs dialogs(QString::fromStdString(big.dir.path()));
  for (auto _ : state) {
    velkaro::TForm1 form(big.exe.path(), dialogs);
    form.show();
    QApplication::processEvents();
    EveryRuleOn(form);
    form.BClick(form.Dir);
    form.BClick(form.WahlAlle);
    form.BClick(form.UpdateList);
    form.LV->viewport()->repaint();
    QApplication::processEvents();
    if (form.List().FMarkCount() != kFiles) state.SkipWithError("not every file listed and checked");
    if (form.List().At(0).NewName == form.List().At(0).CurrentName) state.SkipWithError("no preview");
  }
}
BENCHMARK(BM_StartListCheckPreviewRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// Peak resident size in MiB, from the kernel's own count.
double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int failed = velkaro::bench::RunWithBounds(
      argc, argv,
      {{"main window: start, list, check, preview, redraw, 1,000,000 files", "BM_StartListCheckPreviewRedraw/iterations:3",
        "", 1.5e9}});
  const double mb = peakResidentMb();
  const bool ok = mb >= 0 && mb <= 400.0;
  std::printf("%-60s  %10.1f MiB  (bound 400.0 MiB)  %s\n", "peak resident size", mb, ok ? "ok" : "OVER");
  return failed || !ok ? 1 : 0;
}
