#include "ui/OptionBox.h"

#include <QPainter>
#include <QPainterPath>

namespace velkaro {

TOptionBox::TOptionBox(QWidget* parent) : QCheckBox(parent) {}

bool TOptionBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void TOptionBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect box = rect().adjusted(0, 0, -1, -1);
  p.fillRect(box, isEnabled() ? Qt::white : palette().color(QPalette::Window));
  // A sunken edge: dark above and left, light below and right.
  p.setPen(QColor(128, 128, 128));
  p.drawLine(box.topLeft(), box.topRight());
  p.drawLine(box.topLeft(), box.bottomLeft());
  p.setPen(QColor(212, 208, 200));
  p.drawLine(box.bottomLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomRight());
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(box.adjusted(1, 1, -1, -1));
  }
  if (!isChecked()) return;
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  const qreal w = width(), h = height();
  tick.moveTo(w * 0.22, h * 0.50);
  tick.lineTo(w * 0.42, h * 0.72);
  tick.lineTo(w * 0.78, h * 0.26);
  p.setPen(QPen(isEnabled() ? Qt::black : Qt::gray, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

}  // namespace velkaro
