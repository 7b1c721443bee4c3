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

QRgb colourAt(int ix, int iy) {
  const double x = ix + 0.5;
  const double y = iy + 0.5;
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

QImage MakeErrorIconImage() {
  QImage image(kErrorIconSize, kErrorIconSize, QImage::Format_ARGB32);
  for (int y = 0; y < kErrorIconSize; ++y)
    for (int x = 0; x < kErrorIconSize; ++x) image.setPixel(x, y, colourAt(x, y));
  return image;
}

QPixmap MakeErrorIcon() { return QPixmap::fromImage(MakeErrorIconImage()); }

}  // namespace velkaro
