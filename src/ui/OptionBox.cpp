#include "ui/OptionBox.h"

#include <QPainter>
#include <QPainterPath>

namespace velkaro {

TOptionBox::TOptionBox(QWidget* parent) : QCheckBox(parent) {}

bool TOptionBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void TOptionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), isEnabled() ? Qt::white : palette().color(QPalette::Window));
  // A sunken edge: dark above and left, light below and right. Filled
  // one-pixel strips, not pen strokes, so that no edge is lost or thickened
  // at a fractional screen scale.
  const QColor dark(128, 128, 128), light(212, 208, 200);
  p.fillRect(QRect(0, 0, w, 1), dark);
  p.fillRect(QRect(0, 0, 1, h), dark);
  p.fillRect(QRect(0, h - 1, w, 1), light);
  p.fillRect(QRect(w - 1, 0, 1, h), light);
  if (hasFocus()) {
    QPen dotted(palette().color(QPalette::Highlight), 0, Qt::DotLine);  // cosmetic: one device pixel
    p.setPen(dotted);
    p.drawRect(QRectF(1.5, 1.5, w - 4, h - 4));
  }
  if (!isChecked()) return;
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(w * 0.22, h * 0.50);
  tick.lineTo(w * 0.42, h * 0.72);
  tick.lineTo(w * 0.78, h * 0.26);
  p.setPen(QPen(isEnabled() ? Qt::black : Qt::gray, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

}  // namespace velkaro
