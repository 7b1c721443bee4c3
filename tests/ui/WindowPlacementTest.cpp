#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include "ui/Rename_U.h"

namespace velkaro {
namespace {

struct ScreenCase {
  int width, height;
  int left, top;
};

TEST(WindowPlacementTest, PlacesFor800x600OnEachScreen) {
  const ScreenCase cases[] = {
      {1920, 1080, 80, 240},   // wide: middle of the left half
      {1366, 768, -58, 84},    // -58.5 truncates toward zero
      {1152, 768, -112, 84},   // ratio exactly 1.5 counts as wide
      {1280, 1024, 240, 212},  // not wide: middle of the screen
      {800, 600, 0, 0},
      {640, 480, -80, -60},
      {1280, 800, -80, 100},   // the laptop screens that leave the screen
      {1440, 900, -40, 150},
      {1200, 800, -100, 100},  // 2400 x 1600 at scale 2
  };
  for (const ScreenCase& c : cases) {
    const QPoint p = MainWindowPosition(c.width, c.height);
    EXPECT_EQ(p.x(), c.left) << c.width << "x" << c.height;
    EXPECT_EQ(p.y(), c.top) << c.width << "x" << c.height;
  }
}

TEST(WindowPlacementTest, HalvingTruncatesTowardZero) {
  EXPECT_EQ(HalfTowardZero(-117), -58);
  EXPECT_EQ(HalfTowardZero(117), 58);
  EXPECT_EQ(HalfTowardZero(-1), 0);
}

// The main window as designed, 885 x 687 with its frame, on real screens in
// logical pixels; "available" leaves out a panel where the case has one.
struct StartCase {
  const char* screen;
  QRect geometry, available;
  QPoint expected;
};

TEST(WindowPlacementTest, MainWindowStartsWholeOnTheScreen) {
  const QSize outer(885, 687);
  const StartCase cases[] = {
      {"1280x800", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {0, 100}},
      {"1440x900", {0, 0, 1440, 900}, {0, 0, 1440, 900}, {0, 150}},
      {"2400x1600 at scale 2", {0, 0, 1200, 800}, {0, 0, 1200, 800}, {0, 100}},
      {"1920x1080: the formula alone", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {80, 240}},
      {"1366x768: left and bottom mended", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {0, 81}},
      {"1366x768 with a 40-pixel panel below", {0, 0, 1366, 768}, {0, 0, 1366, 728}, {0, 41}},
      {"1366x768 with a 32-pixel panel above", {0, 0, 1366, 768}, {0, 32, 1366, 736}, {0, 81}},
      {"3840x2160 at scale 2", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {80, 240}},
      {"1280x1024: in the middle, untouched", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {240, 212}},
      {"800x600: larger than the screen", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0}},
      {"a second 1920x1080 screen right of the first", {1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {2000, 240}},
  };
  for (const StartCase& c : cases) {
    const QPoint p = PlaceMainWindow(c.geometry, c.available, outer);
    EXPECT_EQ(p, c.expected) << c.screen;
    // Whole on the screen wherever it fits.
    if (outer.width() <= c.available.width() && outer.height() <= c.available.height()) {
      EXPECT_TRUE(c.available.contains(QRect(p, outer))) << c.screen;
    }
  }
}

// Windows placed by rule relative to something else: the series dialog over
// the main window (508 x 474 as placed) and the error dialog at 286, 302
// (498 x 182 outer).
struct KeptCase {
  const char* what;
  QRect outer, available;
  QPoint expected;
};

TEST(WindowPlacementTest, PlacedWindowsAreKeptWhole) {
  const QRect screen1366(0, 0, 1366, 728);
  const QRect screen640(0, 0, 640, 480);
  const KeptCase cases[] = {
      {"series dialog over a main window at 100, 50", {SeriesDialogPosition({100, 50, 885, 687}), QSize(508, 474)},
       screen1366, {288, 156}},
      {"series dialog over a main window pushed off the left",
       {SeriesDialogPosition({-600, 50, 885, 687}), QSize(508, 474)}, screen1366, {0, 156}},
      {"series dialog over a main window pushed off the bottom right",
       {SeriesDialogPosition({1100, 500, 885, 687}), QSize(508, 474)}, screen1366, {858, 254}},
      {"error dialog on a screen that holds it", {286, 302, 498, 182}, screen1366, {286, 302}},
      {"error dialog on a 640 x 480 screen", {286, 302, 498, 182}, screen640, {142, 298}},
      {"error dialog on a screen narrower than it", {286, 302, 498, 182}, {0, 0, 400, 300}, {0, 118}},
      {"no screen known: left where it is", {286, 302, 498, 182}, {}, {286, 302}},
  };
  for (const KeptCase& c : cases) EXPECT_EQ(KeptOnScreen(c.outer, c.available), c.expected) << c.what;
}

}  // namespace
}  // namespace velkaro
