#include "controls/Edges.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

#include "controls/Colors.h"

namespace velkaro {

namespace {

struct RingColors {
  TColor topLeft;
  TColor bottomRight;
};

// The raised and sunken shading of the outer and inner ring. A lone inner
// layer is drawn in the outer ring's place, so it shades like itself. The
// bump is the etched groove turned over, in the same two colours, so ridge
// and groove read as a pair and stay crisp on flat themes.
RingColors shading(unsigned layer, unsigned edge) {
  if (edge == EDGE_BUMP)
    return layer == BDR_RAISEDOUTER ? RingColors{clBtnHighlight, clBtnShadow} : RingColors{clBtnShadow, clBtnHighlight};
  switch (layer) {
    case BDR_RAISEDOUTER: return {cl3DLight, cl3DDkShadow};
    case BDR_SUNKENOUTER: return {clBtnShadow, clBtnHighlight};
    case BDR_RAISEDINNER: return {clBtnHighlight, clBtnShadow};
    default: return {cl3DDkShadow, cl3DLight};  // BDR_SUNKENINNER
  }
}

void drawRing(QPainter& painter, const QRect& r, unsigned sides, const QColor& topLeft,
              const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  const int left = r.x(), top = r.y(), right = r.x() + r.width() - 1, bottom = r.y() + r.height() - 1;
  if (sides & BF_TOP) painter.fillRect(QRect(left, top, r.width() - 1, 1), topLeft);
  if (sides & BF_LEFT) painter.fillRect(QRect(left, top, 1, r.height() - 1), topLeft);
  if (sides & BF_BOTTOM) painter.fillRect(QRect(left, bottom, r.width(), 1), bottomRight);
  if (sides & BF_RIGHT) painter.fillRect(QRect(right, top, 1, r.height()), bottomRight);
}

QRect shrink(const QRect& r, unsigned sides) {
  return r.adjusted(sides & BF_LEFT ? 1 : 0, sides & BF_TOP ? 1 : 0, sides & BF_RIGHT ? -1 : 0,
                    sides & BF_BOTTOM ? -1 : 0);
}

}  // namespace

void DrawEdge(QPainter& painter, QRect& rect, unsigned edge, unsigned flags, const QPalette& palette) {
  const unsigned sides = flags & BF_RECT;
  const unsigned outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  const unsigned inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  QRect r = rect;
  bool first = true;
  for (const unsigned layer : {outer, inner}) {
    if (layer == 0) continue;
    QColor topLeft, bottomRight;
    if (flags & (BF_MONO | BF_FLAT)) {
      // Flat and mono frames are one colour: the frame outside, the face inside.
      const TColor c = (flags & BF_MONO) ? (first ? clWindowFrame : clWindow)
                                         : (first ? clBtnShadow : clBtnFace);
      topLeft = bottomRight = ToQColor(c, palette);
    } else {
      const RingColors ring = shading(layer, edge);
      topLeft = ToQColor(ring.topLeft, palette);
      bottomRight = ToQColor(ring.bottomRight, palette);
    }
    drawRing(painter, r, sides, topLeft, bottomRight);
    r = shrink(r, sides);
    first = false;
  }
  if (flags & BF_ADJUST) rect = r;
}

void LineTo(QPainter& painter, QPoint from, QPoint to, const QColor& color) {
  if (from.y() == to.y()) {
    if (from.x() == to.x()) return;
    const int step = to.x() > from.x() ? 1 : -1;
    const int last = to.x() - step;  // the end point is not drawn
    const int x = std::min(from.x(), last);
    painter.fillRect(QRect(x, from.y(), std::abs(last - from.x()) + 1, 1), color);
  } else if (from.x() == to.x()) {
    const int step = to.y() > from.y() ? 1 : -1;
    const int last = to.y() - step;
    const int y = std::min(from.y(), last);
    painter.fillRect(QRect(from.x(), y, 1, std::abs(last - from.y()) + 1), color);
  }
}

void DrawBox(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& first, const QColor& second) {
  LineTo(painter, {x1, y2}, {x1, y1}, first);
  LineTo(painter, {x1, y1}, {x2, y1}, first);
  LineTo(painter, {x1, y2}, {x2, y2}, second);
  LineTo(painter, {x2, y2}, {x2, y1}, second);
}

void DiagonalStroke(QPainter& painter, QPoint from, QPoint to, int width, const QColor& color) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const int steps = std::max(std::abs(dx), std::abs(dy));
  const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  for (int i = 0; i < steps; ++i)
    painter.fillRect(QRect(from.x() + i * sx, from.y() + i * sy, width, 1), color);
}

}  // namespace velkaro
