/*
 * Checks the image from MakeErrorIconImage pixel by pixel. One test samples named spots for their
 * exact colour, the other walks the whole 32 by 32 image and accepts only fully transparent pixels
 * and opaque ones from a fixed set of sixteen colours.
 */
#include "ui/ErrorIcon.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

namespace velkaro {
namespace {

TEST(FehlerIconTest, WhiteCrossOnRedDiscWithGreyShadow) {
  const QImage icon = MakeErrorIconImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  struct Case {
    const char* where;
    int x, y;
    QRgb colour;
  };
  const Case cases[] = {
      {"centre of the cross", 14, 14, qRgb(255, 255, 255)},
      {"on a diagonal bar", 10, 10, qRgb(255, 255, 255)},
      {"disc between the bars", 14, 7, qRgb(255, 0, 0)},
      {"shadow below right", 24, 25, qRgb(128, 128, 128)},
      {"corner", 0, 0, qRgba(0, 0, 0, 0)},
      {"corner opposite", 31, 0, qRgba(0, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(icon.pixel(c.x, c.y), c.colour) << c.where;
}

TEST(FehlerIconTest, UsesOnlyColoursOfTheSixteenColourPalette) {
  const std::set<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
      qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  const QImage icon = MakeErrorIconImage();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb p = icon.pixel(x, y);
      // Transparent pixels have to be skipped before the lookup, because the palette holds opaque
      // values: the corners' qRgba(0, 0, 0, 0) is not equal to qRgb(0, 0, 0), whose alpha is 255.
      if (qAlpha(p) == 0) continue;
      ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
      ASSERT_TRUE(palette.count(p)) << x << "," << y;
    }
}

}  // namespace
}  // namespace velkaro
