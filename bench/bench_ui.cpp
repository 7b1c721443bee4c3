// The main window on a folder of 100,000 files: listing, checking all, one
// preview and the redraw of the list, within a second and 150 MB resident.
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "BenchRatio.h"
#include "support/TempDir.h"
#include "ui/EntryListView.h"
#include "ui/ModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace {

constexpr int kFiles = 100000;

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
      std::snprintf(name, sizeof name, "/Urlaub_%06d_IMG.jpg", (i * 7919) % kFiles);
      const int fd = ::open((dir.path() + name).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) ::close(fd);
    }
  }
};

TBigFolder& bigFolder() {
  static TBigFolder folder;
  return folder;
}

// F2, "alle wählen", "Aktualisieren (F5)" with rules on, and the list drawn.
void BM_ListCheckPreviewRedraw(benchmark::State& state) {
  TBigFolder& big = bigFolder();
  TFixedDialogs dialogs(QString::fromStdString(big.dir.path()));
  velkaro::TForm1 form(big.exe.path(), dialogs);
  form.show();
  QApplication::processEvents();
  form.Upper->click();
  form.Umbenennen->click();
  for (auto _ : state) {
    form.BClick(form.Dir);
    form.BClick(form.WahlAlle);
    form.BClick(form.UpdateList);
    form.LV->viewport()->repaint();
    QApplication::processEvents();
    if (form.List().FMarkCount() != kFiles) state.SkipWithError("not every file listed and checked");
  }
}
BENCHMARK(BM_ListCheckPreviewRedraw)->Unit(benchmark::kMillisecond);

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

// Peak resident size in MB, from the kernel's own count.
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
      {{"main window: list, check all, preview, redraw of 100,000 files", "BM_ListCheckPreviewRedraw", "", 1e9}});
  const double mb = peakResidentMb();
  const bool ok = mb >= 0 && mb <= 150.0;
  std::printf("%-60s  %10.1f MB  (bound 150.0 MB)  %s\n", "peak resident size", mb, ok ? "ok" : "OVER");
  return failed || !ok ? 1 : 0;
}
