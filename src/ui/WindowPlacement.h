#pragma once
// Where the main window goes at start. The position is worked out for an
// 800 x 600 window (the minimum size), whatever size the window really has.
#include <QPoint>

namespace velkaro {

// Integer halving that truncates toward zero, also for negative values.
constexpr int HalfTowardZero(int x) { return x / 2; }

// Wide screens (width / height >= 1.5) put the window into the middle of their
// left half, others into the middle of the screen.
QPoint MainWindowPosition(int screenWidth, int screenHeight);

}  // namespace velkaro
