#include "ui/Background.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace velkaro {

namespace {

constexpr int kW = kBackgroundTileWidth;
constexpr int kH = kBackgroundTileHeight;
constexpr int kColours = 16;

// Palette indices: 0 is the darkest grey (231), 15 white (255).
constexpr int kGround = 14;     // the paper behind the blocks
constexpr int kOutline = 5;     // the block's lower and right edge
constexpr int kShade = 8;       // the block's side below the studs
constexpr int kHighlight = 15;  // the lit upper and left edge

// A fixed linear congruential generator: std::minstd_rand's recurrence, with our
// own reduction so no library distribution can change the picture.
class TileRandom {
 public:
  int below(int n) {
    state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 48271u) % 2147483647u);
    return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_ = 20041207u;
};

// Pixel access with wrap-around, so blocks that cross an edge continue on the
// opposite side and the tile repeats without a seam.
class Canvas {
 public:
  Canvas() : pixels_(kW * kH, kGround), used_(kW * kH, false) {}

  void set(int x, int y, int colour) { pixels_[index(x, y)] = static_cast<std::uint8_t>(colour); }
  void fill(int x, int y, int w, int h, int colour) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) set(x + dx, y + dy, colour);
  }
  // True when the rectangle plus a margin is still free; claims it if so.
  bool claim(int x, int y, int w, int h, int margin) {
    for (int dy = -margin; dy < h + margin; ++dy)
      for (int dx = -margin; dx < w + margin; ++dx)
        if (used_[index(x + dx, y + dy)]) return false;
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) used_[index(x + dx, y + dy)] = true;
    return true;
  }
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }

 private:
  static int index(int x, int y) { return ((y % kH + kH) % kH) * kW + ((x % kW + kW) % kW); }
  std::vector<std::uint8_t> pixels_;
  std::vector<bool> used_;
};

// One toy brick seen from the front: a row of studs on top of a body with a
// lit edge and a shaded one. body is one of the mid greys.
void drawBrick(Canvas& c, int x, int y, int studs, int body) {
  constexpr int kStudPitch = 8;
  constexpr int kStudHeight = 3;
  constexpr int kBodyHeight = 11;
  const int w = studs * kStudPitch + 1;
  for (int s = 0; s < studs; ++s) {
    const int sx = x + s * kStudPitch + 2;
    c.fill(sx, y, 5, kStudHeight, body);
    c.fill(sx, y, 5, 1, kHighlight);
    c.set(sx + 4, y + 1, kShade);
    c.set(sx + 4, y + 2, kShade);
  }
  const int by = y + kStudHeight;
  c.fill(x, by, w, kBodyHeight, body);
  c.fill(x, by, w, 1, kHighlight);
  c.fill(x, by, 1, kBodyHeight, kHighlight);
  c.fill(x + 1, by + kBodyHeight - 3, w - 1, 2, kShade);
  c.fill(x, by + kBodyHeight - 1, w, 1, kOutline);
  c.fill(x + w - 1, by + 1, 1, kBodyHeight - 1, kOutline);
}

// A small square tile seen from above: lit corner, shaded corner, one stud.
void drawPlate(Canvas& c, int x, int y, int body) {
  constexpr int kSize = 9;
  c.fill(x, y, kSize, kSize, body);
  c.fill(x, y, kSize, 1, kHighlight);
  c.fill(x, y, 1, kSize, kHighlight);
  c.fill(x, y + kSize - 1, kSize, 1, kOutline);
  c.fill(x + kSize - 1, y, 1, kSize, kOutline);
  c.fill(x + 3, y + 3, 3, 3, kShade);
  c.set(x + 3, y + 3, kHighlight);
}

void scatterBlocks(Canvas& c) {
  TileRandom random;
  constexpr std::array<int, 5> kBodies = {9, 10, 11, 12, 13};
  int placed = 0;
  for (int attempt = 0; attempt < 400 && placed < 26; ++attempt) {
    const int x = random.below(kW);
    const int y = random.below(kH);
    const int body = kBodies[static_cast<std::size_t>(random.below(static_cast<int>(kBodies.size())))];
    if (random.below(4) == 0) {
      if (!c.claim(x, y, 9, 9, 4)) continue;
      drawPlate(c, x, y, body);
    } else {
      const int studs = 2 + random.below(3);
      if (!c.claim(x, y, studs * 8 + 1, 14, 4)) continue;
      drawBrick(c, x, y, studs, body);
    }
    ++placed;
  }
}

QPixmap* gTile = nullptr;

void releaseTile() {
  delete gTile;
  gTile = nullptr;
}

}  // namespace

QImage MakeBackgroundImage() {
  Canvas canvas;
  scatterBlocks(canvas);
  QImage image(kW, kH, QImage::Format_Indexed8);
  QList<QRgb> palette;
  for (int i = 0; i < kColours; ++i) {
    const int grey = 231 + i * 24 / (kColours - 1);
    palette.append(qRgb(grey, grey, grey));
  }
  image.setColorTable(palette);
  for (int y = 0; y < kH; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < kW; ++x) line[x] = canvas.at(x, y);
  }
  return image;
}

const QPixmap& BackgroundTile() {
  if (!gTile) {
    gTile = new QPixmap(QPixmap::fromImage(MakeBackgroundImage()));
    // A pixmap must not outlive the application's window-system connection.
    qAddPostRoutine(releaseTile);
  }
  return *gTile;
}

void PaintTiled(QPainter& painter, const QRect& area) {
  if (area.isEmpty()) return;
  const QPoint offset(((area.x() % kW) + kW) % kW, ((area.y() % kH) + kH) % kH);
  painter.drawTiledPixmap(area, BackgroundTile(), offset);
}

}  // namespace velkaro
