/*
 * Checks the background tile pixel by pixel, then uses it as the measure for PaintTiled: a painted
 * pixel must equal the tile's pixel at its coordinates modulo the tile size.
 */
#include "ui/Background.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace velkaro {
namespace {

TEST(BackgroundTest, TileIsPaleGreyOfSixteenColoursAndShowsAPattern) {
  const QImage tile = MakeBackgroundImage();
  ASSERT_EQ(tile.size(), QSize(202, 158));
  std::set<QRgb> colours;
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x) {
      const QRgb c = tile.pixel(x, y);
      ASSERT_EQ(qRed(c), qGreen(c)) << x << "," << y;
      ASSERT_EQ(qGreen(c), qBlue(c)) << x << "," << y;
      ASSERT_GE(qRed(c), 231) << x << "," << y;
      colours.insert(c);
    }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GE(colours.size(), 5u) << "blocks need ground, body, light and shade";
}

TEST(BackgroundTest, TileIsTheSameOnEveryCall) {
  EXPECT_EQ(MakeBackgroundImage(), MakeBackgroundImage());
  // Images of different formats compare as unequal, and the way through a pixmap may change the
  // format, so both sides are converted first.
  EXPECT_EQ(BackgroundTile().toImage().convertToFormat(QImage::Format_RGB32),
            MakeBackgroundImage().convertToFormat(QImage::Format_RGB32));
}

// Tiles line up with the painter's origin whatever part of the surface is painted,
// so a repaint of a strip or a framed inside shows no seam.
TEST(BackgroundTest, PaintTiledAlignsTilesToTheOrigin) {
  const QImage tile = MakeBackgroundImage().convertToFormat(QImage::Format_RGB32);
  struct Case {
    QRect area;
  };
  const Case cases[] = {{QRect(0, 0, 500, 400)}, {QRect(203, 161, 250, 190)}, {QRect(597, 7, 186, 78)}};
  for (const Case& c : cases) {
    QImage surface(800, 400, QImage::Format_RGB32);
    // Red cannot occur in a grey tile, so it marks what was not painted.
    surface.fill(Qt::red);
    {
      // The painter has to end before the surface is read.
      QPainter p(&surface);
      PaintTiled(p, c.area);
    }
    for (int y = 0; y < surface.height(); y += 3)
      for (int x = 0; x < surface.width(); x += 3) {
        // At (204, 162) in the second area this takes tile pixel (2, 4). Counted from the area's
        // corner it would be (1, 1).
        const QRgb want = c.area.contains(x, y) ? tile.pixel(x % 202, y % 158) : qRgb(255, 0, 0);
        ASSERT_EQ(surface.pixel(x, y), want) << x << "," << y << " in " << c.area.x() << "," << c.area.y();
      }
  }
}

}  // namespace
}  // namespace velkaro
