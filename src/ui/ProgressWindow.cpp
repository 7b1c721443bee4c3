#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include "platform/CoarseClock.h"
#include "ui/Progress_U.h"

namespace velkaro {

namespace {
constexpr int kActivationWaitMs = 250;

// A progress bar repaints itself at once on a new value, the count only later;
// held back, the bar paints with the count in the pump that follows, in one
// pass instead of two.
void Step(TProgressDlg& dialog, std::size_t done, std::size_t total) {
  QProgressBar* bar = dialog.Bar();
  bar->setUpdatesEnabled(false);
  dialog.SetProgress(done, total);
  bar->setUpdatesEnabled(true);  // asks for the paint
}
}  // namespace

TProgressWindow::TProgressWindow(TProgressDlg& dialog, const QString& title, TProgressPacing pacing)
    : FDialog(&dialog), FPacing(pacing) {
  FDialog->ResetCancelled();
  FDialog->setWindowTitle(title);
  FStartMs = CoarseMonotonicMs();
}

TProgressWindow::~TProgressWindow() {
  if (!FDialog || !FShown) return;
  // A window manager makes a new window active a moment after it appears.
  // Hidden before that, the window would become active while hidden and keep
  // the keyboard from the main window; so wait for it, a little.
  QElapsedTimer waited;
  waited.start();
  while (!FDialog->isActiveWindow() && waited.elapsed() < kActivationWaitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  FDialog->hide();
  // Without a window manager nobody hands the keyboard back.
  if (QWidget* owner = FDialog->parentWidget(); owner && QApplication::activeWindow() != owner->window())
    owner->window()->activateWindow();
}

bool TProgressWindow::Continue(std::size_t done, std::size_t total) {
  if (!FDialog) return true;
  const qint64 now = CoarseMonotonicMs() - FStartMs;
  if (!FShown) {
    if (now < FPacing.ShowAfterMs) return true;
    FDialog->SetProgress(done, total);
    FDialog->show();
    FShown = true;
    FLastPump = now - FPacing.PumpEveryMs;  // let it draw at once
    FLastDraw = now;
  }
  if (now - FLastPump >= FPacing.PumpEveryMs) {
    FLastPump = now;
    if (now - FLastDraw >= FPacing.DrawEveryMs) {
      FLastDraw = now;
      Step(*FDialog, done, total);
    }
    // The window is modal for the application, so only it takes input here;
    // the main window just repaints.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return !FDialog->Cancelled();
}

}  // namespace velkaro
