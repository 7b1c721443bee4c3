#include "ui/WindowPlacement.h"

namespace velkaro {

namespace {
constexpr int kPlacedWidth = 800;
constexpr int kPlacedHeight = 600;
}  // namespace

QPoint MainWindowPosition(int screenWidth, int screenHeight) {
  const double ratio = screenHeight > 0 ? double(screenWidth) / double(screenHeight) : 0.0;
  const int left = ratio >= 1.5 ? HalfTowardZero(HalfTowardZero(screenWidth) - kPlacedWidth)
                                : HalfTowardZero(screenWidth - kPlacedWidth);
  const int top = HalfTowardZero(screenHeight - kPlacedHeight);
  return {left, top};
}

}  // namespace velkaro
