/*
 * Paints the symbol once per pixel size and gathers the results in one shared icon.
 */
#include "ui/ClashSymbol.h"

#include <QPainter>
#include <QPixmap>

#include "files/RowColour.h"

namespace velkaro {

namespace {

QPixmap Draw(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined; this clears the corners outside the disc.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kClashTextColour.Red, kClashTextColour.Green, kClashTextColour.Blue));
  painter.drawEllipse(QRectF(0, 0, size, size));
  // The "!": a bar over a dot, in the disc's middle fifth.
  const qreal unit = size / 8.0;
  painter.setBrush(Qt::white);
  // At size 16 the unit is 2: the bar spans y 3 to 9.5, the dot 10.5 to 13.5.
  painter.drawRect(QRectF(3.25 * unit, 1.5 * unit, 1.5 * unit, 3.25 * unit));
  painter.drawEllipse(QRectF(3.25 * unit, 5.25 * unit, 1.5 * unit, 1.5 * unit));
  return pixmap;
}

}  // namespace

const QIcon& ClashSymbol() {
  // Runs on the first call, which needs a QGuiApplication for the pixmaps.
  static const QIcon icon = [] {
    QIcon made;
    for (const int size : {12, 16, 24, 32}) made.addPixmap(Draw(size));
    return made;
  }();
  return icon;
}

}  // namespace velkaro
