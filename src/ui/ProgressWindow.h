#pragma once
// Shows a running batch in the progress window once it has taken longer than
// a moment, keeps the window alive from inside the batch, and passes the
// user's "Abbrechen" back to the batch. One object per batch.
#include <QPointer>
#include <QString>
#include <cstddef>

#include "files/BatchProgress.h"

namespace velkaro {

class TProgressDlg;

// When to show the window, how often to let it take clicks and repaint, and
// how often to move its count and bar on: rare enough that a batch of quick
// renames does not notice, often enough that the window answers at once. The
// bar is what costs (each step repaints it), and ten steps a second read as
// smooth.
struct TProgressPacing {
  int ShowAfterMs = 500;
  int PumpEveryMs = 40;
  int DrawEveryMs = 100;
};

class TProgressWindow : public IBatchProgress {
 public:
  // title names what runs ("Umbenennen …"); the window wears it while shown.
  TProgressWindow(TProgressDlg& dialog, const QString& title, TProgressPacing pacing = {});
  ~TProgressWindow() override;  // hides the window again
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  bool Continue(std::size_t done, std::size_t total) override;
  bool Shown() const { return FShown; }

 private:
  QPointer<TProgressDlg> FDialog;
  TProgressPacing FPacing;
  qint64 FStartMs = 0;
  qint64 FLastPump = 0;
  qint64 FLastDraw = 0;
  bool FShown = false;
};

}  // namespace velkaro
