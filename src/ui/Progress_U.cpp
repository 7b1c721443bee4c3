/*
 * Lays out a fixed-size, application-modal dialog and turns two file counts into a caption and a
 * bar position. Button, close box and Escape all end in one flag, FCancelled, which stays set
 * until ResetCancelled. None of them hides the window, so the running batch has to poll
 * Cancelled().
 */
#include "ui/Progress_U.h"

#include <QCloseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "controls/Label3D.h"
#include "controls/UiFont.h"
#include "ui/Background.h"

namespace velkaro {

namespace {

constexpr int kClientWidth = 320;
constexpr int kClientHeight = 104;

// QProgressBar counts in int; a batch may be longer, so the bar is scaled.
int barValue(std::size_t n, std::size_t total) {
  constexpr std::size_t kMax = std::numeric_limits<int>::max();
  if (total <= kMax) return static_cast<int>(n);
  // Dividing first keeps the result within int: 3000000000 of 6000000000 gives 0.5 * 2147483647,
  // cut to 1073741823.
  return static_cast<int>(static_cast<long double>(n) / static_cast<long double>(total) * kMax);
}

}  // namespace

TProgressDlg::TProgressDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Velkaro"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setFont(DefaultUiFont());
  setFixedSize(kClientWidth, kClientHeight);

  FLabel = new TLabel3D(this);
  FLabel->setObjectName(QStringLiteral("Label"));
  FLabel->setAutoSize(false);
  FLabel->setTransparent(true);
  FLabel->setTextShadowColor(clSilver);
  FLabel->setAlignment(TAlignment::taCenter);
  FLabel->setShowAccelChar(false);
  FLabel->setGeometry(16, 12, kClientWidth - 32, 17);

  FBar = new QProgressBar(this);
  FBar->setObjectName(QStringLiteral("Bar"));
  FBar->setTextVisible(false);
  FBar->setGeometry(16, 36, kClientWidth - 32, 17);

  FAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
  FAbbrechen->setObjectName(QStringLiteral("Abbrechen"));
  FAbbrechen->setGeometry((kClientWidth - 75) / 2, 66, 75, 25);
  FAbbrechen->setDefault(true);
  connect(FAbbrechen, &QPushButton::clicked, this, [this] { FCancelled = true; });

  SetProgress(0, 0);
}

void TProgressDlg::SetProgress(std::size_t done, std::size_t total) {
  FLabel->setCaption(QStringLiteral("%1 von %2 Dateien").arg(done).arg(total));
  // With minimum and maximum both 0 QProgressBar shows a busy indicator, so a total of 0 becomes
  // an empty bar of 0 out of 1. The maximum is set before the value, which must lie in the new
  // range.
  FBar->setMaximum(std::max(1, barValue(total, total)));
  // QProgressBar ignores a value beyond its maximum, hence the clamp: 12 of 10 fills the bar,
  // though the caption still says 12.
  FBar->setValue(barValue(std::min(done, total), total));
}

void TProgressDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTiled(painter, rect());
}

// The batch decides when the window goes; closing it only asks to stop.
void TProgressDlg::closeEvent(QCloseEvent* event) {
  FCancelled = true;
  event->ignore();
}

// QDialog's own reject would hide the window while the batch is still running.
void TProgressDlg::reject() { FCancelled = true; }

}  // namespace velkaro
