/*
 * Turns progress calls from a running job into a wait cursor at the first call and a painted
 * caption once the delay has passed.
 */
#include "ui/BusyIndicator.h"

#include <QGuiApplication>

#include "controls/Label3D.h"

namespace velkaro {

TBusyIndicator::TBusyIndicator(TLabel3D& field, QString text, int showAfterMs)
    : FField(&field), FText(std::move(text)), FShowAfterMs(showAfterMs) {
  FClock.start();
}

TBusyIndicator::~TBusyIndicator() {
  // Override cursors form a stack, so only one that was pushed here may be popped.
  if (FWaitCursor) QGuiApplication::restoreOverrideCursor();
}

bool TBusyIndicator::Continue(std::size_t done, std::size_t total) {
  // Only work long enough to report progress at all gets here.
  if (!FWaitCursor) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FWaitCursor = true;
  }
  if (!FField || FClock.elapsed() < FShowAfterMs) return true;
  // Each arg call fills the lowest-numbered marker left, so done must go in before total.
  QString shown = FText.arg(done);
  if (total > 0) shown = shown.arg(total);
  FField->setCaption(shown);
  FField->repaint();
  FShown = true;
  return true;
}

}  // namespace velkaro
