/*
 * Keeps each child's docking in a dynamic Qt property, so a plain QWidget can take part without a
 * special base class. A changed docking sends the parent a layout request. AlignChildren moves the
 * four edges of the client rectangle inward group by group: tops, bottoms, lefts, rights; alClient
 * children get the rest.
 */
#include "controls/Align.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace velkaro {

namespace {

constexpr const char* kAlignProperty = "velkaroAlign";

std::vector<QWidget*> childrenAligned(QWidget& parent, TAlign align) {
  std::vector<QWidget*> found;
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // isVisibleTo, unlike isVisible, also accepts children while the parent itself is not shown
    // yet.
    if (child && !child->isWindow() && child->isVisibleTo(&parent) && AlignOf(*child) == align)
      found.push_back(child);
  }
  return found;
}

// One past the last pixel, whereas QRect::right() gives x + width - 1.
int rightEdge(const QWidget* w) { return w->x() + w->width(); }
int bottomEdge(const QWidget* w) { return w->y() + w->height(); }

}  // namespace

TAlign AlignOf(const QWidget& widget) {
  const QVariant value = widget.property(kAlignProperty);
  return value.isValid() ? static_cast<TAlign>(value.toInt()) : TAlign::alNone;
}

void SetAlign(QWidget& widget, TAlign align) {
  if (AlignOf(widget) == align) return;
  widget.setProperty(kAlignProperty, static_cast<int>(align));
  RequestRealign(widget);
}

void RequestRealign(QWidget& widget) {
  if (QWidget* parent = widget.parentWidget()) {
    QEvent request(QEvent::LayoutRequest);
    // sendEvent returns only after delivery, so the event can live on the stack.
    QCoreApplication::sendEvent(parent, &request);
  }
}

QRect AlignChildren(QWidget& parent, QRect client) {
  int left = client.x(), top = client.y();
  int right = client.x() + client.width(), bottom = client.y() + client.height();

  // stable_sort keeps the child order among equal edges.
  auto tops = childrenAligned(parent, TAlign::alTop);
  // Sorts by the positions the children have now, so moving one past another changes their order
  // in the next pass.
  std::stable_sort(tops.begin(), tops.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
  for (QWidget* c : tops) {
    c->setGeometry(left, top, right - left, c->height());
    top += c->height();
  }
  auto bottoms = childrenAligned(parent, TAlign::alBottom);
  std::stable_sort(bottoms.begin(), bottoms.end(),
                   [](auto* a, auto* b) { return bottomEdge(a) > bottomEdge(b); });
  for (QWidget* c : bottoms) {
    // bottom is exclusive, so it moves first: from 100, a child 20 high lands at y 80.
    bottom -= c->height();
    c->setGeometry(left, bottom, right - left, c->height());
  }
  auto lefts = childrenAligned(parent, TAlign::alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  for (QWidget* c : lefts) {
    // Rows have already moved top and bottom, so columns fit between them.
    c->setGeometry(left, top, c->width(), bottom - top);
    left += c->width();
  }
  auto rights = childrenAligned(parent, TAlign::alRight);
  // Rightmost first; on equal right edges the later child goes further right.
  std::reverse(rights.begin(), rights.end());
  std::stable_sort(rights.begin(), rights.end(),
                   [](auto* a, auto* b) { return rightEdge(a) > rightEdge(b); });
  for (QWidget* c : rights) {
    right -= c->width();
    c->setGeometry(right, top, c->width(), bottom - top);
  }
  // Several alClient children share one rectangle. Columns of 70 and 50 in a width of 100 leave
  // -20, clamped to 0.
  for (QWidget* c : childrenAligned(parent, TAlign::alClient))
    c->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace velkaro
