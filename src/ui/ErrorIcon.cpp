#include "ui/ErrorIcon.h"

#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {

// The colours of the classic 16-colour palette the sign uses.
const QRgb kTransparent = qRgba(0, 0, 0, 0);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kRim = qRgb(128, 0, 0);
const QRgb kDisc = qRgb(255, 0, 0);
const QRgb kCross = qRgb(255, 255, 255);

constexpr double kCentre = 14.5;  // disc centre, pixel centres at x + 0.5
constexpr double kRadius = 12.7;
constexpr double kShadowOffset = 2.0;
constexpr double kRimWidth = 1.2;
constexpr double kCrossArm = 6.0;        // half the length of each bar
constexpr double kCrossHalfWidth = 1.6;  // half the bar's thickness

double distanceTo(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Distance from (x, y) to a bar through the centre in direction (dx, dy), capped
// at the arm's length.
double distanceToBar(double x, double y, double dx, double dy) {
  const double px = x - kCentre;
  const double py = y - kCentre;
  const double along = std::clamp((px * dx + py * dy), -kCrossArm, kCrossArm);
  return std::hypot(px - along * dx, py - along * dy);
}

// The colour at a point of the 32 x 32 logical square.
QRgb colourAt(double x, double y) {
  const double r = distanceTo(x, y, kCentre, kCentre);
  if (r <= kRadius) {
    const double diag = 1.0 / std::sqrt(2.0);
    const bool onCross = distanceToBar(x, y, diag, diag) <= kCrossHalfWidth ||
                         distanceToBar(x, y, diag, -diag) <= kCrossHalfWidth;
    if (onCross) return kCross;
    return r > kRadius - kRimWidth ? kRim : kDisc;
  }
  if (distanceTo(x, y, kCentre + kShadowOffset, kCentre + kShadowOffset) <= kRadius) return kShadow;
  return kTransparent;
}

}  // namespace

QImage MakeErrorIconImage(qreal scale) {
  if (scale <= 0) scale = 1.0;
  const int size = static_cast<int>(std::ceil(kErrorIconSize * scale - 0.01));
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.setPixel(x, y, colourAt((x + 0.5) / scale, (y + 0.5) / scale));
  image.setDevicePixelRatio(scale);
  return image;
}

QPixmap MakeErrorIcon(qreal scale) { return QPixmap::fromImage(MakeErrorIconImage(scale)); }

}  // namespace velkaro
