#pragma once
// Where the windows go: the main window at start, worked out for an 800 x 600
// window (the minimum size) whatever size the window really has, and the rule
// that keeps every placed window whole on its screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace velkaro {

// Integer halving that truncates toward zero, also for negative values.
constexpr int HalfTowardZero(int x) { return x / 2; }

// Wide screens (width / height >= 1.5) put the window into the middle of their
// left half, others into the middle of the screen.
QPoint MainWindowPosition(int screenWidth, int screenHeight);

// The top-left corner that keeps a window's outer rectangle inside the
// screen's available area (without panels and docks): the smallest shift that
// does it, or the area's top-left corner on the side where the window is
// larger than the area. A window already inside stays where it is.
QPoint KeptOnScreen(const QRect& outer, const QRect& available);

// The main window's start position on a screen: the rule above, counted from
// the screen's own corner, then kept on the screen.
QPoint PlaceMainWindow(const QRect& screen, const QRect& available, const QSize& outerSize);

// A window's outer size, frame included; before the window manager has framed
// it (or where there is none), the designed outer size.
QSize OuterSize(const QWidget& window, const QSize& designed);

// The available area of the screen a window is on (empty when there is none).
QRect AvailableArea(const QWidget& window);

}  // namespace velkaro
