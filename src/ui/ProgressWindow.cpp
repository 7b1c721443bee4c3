#include "ui/ProgressWindow.h"

#include <QCoreApplication>

#include "ui/Progress_U.h"

namespace velkaro {

TProgressWindow::TProgressWindow(TProgressDlg& dialog, TProgressPacing pacing)
    : FDialog(&dialog), FPacing(pacing) {
  FDialog->ResetCancelled();
  FClock.start();
}

TProgressWindow::~TProgressWindow() {
  if (FDialog && FShown) FDialog->hide();
}

bool TProgressWindow::Continue(std::size_t done, std::size_t total) {
  if (!FDialog) return true;
  const qint64 now = FClock.elapsed();
  if (!FShown) {
    if (now < FPacing.ShowAfterMs) return true;
    FDialog->SetProgress(done, total);
    FDialog->show();
    FShown = true;
    FLastPump = now - FPacing.PumpEveryMs;  // draw it at once
  }
  if (now - FLastPump >= FPacing.PumpEveryMs) {
    FLastPump = now;
    FDialog->SetProgress(done, total);
    // The window is modal for the application, so only it takes input here;
    // the main window just repaints.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return !FDialog->Cancelled();
}

}  // namespace velkaro
