/*
 * Works out window corners in two stages: a position taken from the screen size alone, which may
 * lie off the screen, then a shift into the available area that uses the real outer size.
 * PlaceMainWindow chains the two. AvailableArea returns an empty rectangle when there is no
 * screen, and KeptOnScreen then leaves the corner unshifted.
 */
#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velkaro {

namespace {
constexpr int kPlacedWidth = 800;
constexpr int kPlacedHeight = 600;

// One axis: shift [start, start + length) into [low, high), the low end
// winning when it does not fit at all.
int keptInside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}
}  // namespace

QPoint MainWindowPosition(int screenWidth, int screenHeight) {
  const double ratio = screenHeight > 0 ? double(screenWidth) / double(screenHeight) : 0.0;
  // 1920 x 1080 gives left (960 - 800) / 2 = 80, while 1024 x 600 gives (512 - 800) / 2 = -144,
  // which KeptOnScreen has to bring back. A height of 0 counts as not wide.
  const int left = ratio >= 1.5 ? HalfTowardZero(HalfTowardZero(screenWidth) - kPlacedWidth)
                                : HalfTowardZero(screenWidth - kPlacedWidth);
  const int top = HalfTowardZero(screenHeight - kPlacedHeight);
  return {left, top};
}

QPoint KeptOnScreen(const QRect& outer, const QRect& available) {
  if (!available.isValid()) return outer.topLeft();
  return {keptInside(outer.left(), outer.width(), available.left(), available.left() + available.width()),
          keptInside(outer.top(), outer.height(), available.top(), available.top() + available.height())};
}

QPoint PlaceMainWindow(const QRect& screen, const QRect& available, const QSize& outerSize) {
  const QPoint position = screen.topLeft() + MainWindowPosition(screen.width(), screen.height());
  return KeptOnScreen(QRect(position, outerSize), available);
}

QSize OuterSize(const QWidget& window, const QSize& designed) {
  const QSize frame = window.frameGeometry().size();
  return frame != window.geometry().size() ? frame : designed;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace velkaro
