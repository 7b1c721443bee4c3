#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velkaro
