/*
 * Lays the child widgets out in one row of equal height and paints the bar around them. The bar's
 * own events and an event filter on its children lead to AlignControls(), which sets the geometry
 * and asks for a repaint. Painting stores no layout and reads the children's positions anew. The
 * same filter watches the parent, whose window state decides whether the size grip shows.
 */
#include "controls/KVStatusBar.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "controls/Edges.h"

namespace velkaro {

namespace {

// The width of a line or frame style: the first three are one pixel, the
// frame and in-frame two, none nothing.
int styleWidth(TStyle style) {
  switch (style) {
    case TStyle::bsSingle:
    case TStyle::bsLowered:
    case TStyle::bsRaised: return 1;
    case TStyle::bsFrame:
    case TStyle::bsInFrame: return 2;
    case TStyle::bsNone: break;
  }
  return 0;
}

// Child windows such as dialogs are skipped. isVisibleTo() asks relative to the bar, so the answer
// also holds while the bar itself is hidden. The order is that of children(), which paintPanels()
// uses to find the last child.
std::vector<QWidget*> childWidgets(const QWidget& bar, bool visibleOnly) {
  std::vector<QWidget*> found;
  for (QObject* object : bar.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child && !child->isWindow() && !(visibleOnly && !child->isVisibleTo(&bar))) found.push_back(child);
  }
  return found;
}

struct Box {
  int x1, y1, x2, y2;
  Box grown() const { return {x1 - 1, y1 - 1, x2 + 1, y2 + 1}; }
};

// The ring just outside the child: at x 10 with width 50 it covers columns 10 to 59, so x1 is 9
// and x2 is 60.
Box boxAround(const QWidget& child) {
  return {child.x() - 1, child.y() - 1, child.x() + child.width(), child.y() + child.height()};
}

// A box of one of the three one-pixel kinds.
void drawKind(QPainter& painter, const Box& box, TStyle kind, const QPalette& palette) {
  QColor first, second;
  switch (kind) {
    case TStyle::bsSingle: first = second = ToQColor(clBlack, palette); break;
    case TStyle::bsLowered:
      first = ToQColor(clBtnShadow, palette);
      second = ToQColor(clBtnHighlight, palette);
      break;
    case TStyle::bsRaised:
      first = ToQColor(clBtnHighlight, palette);
      second = ToQColor(clBtnShadow, palette);
      break;
    // paintPanels() splits the two-pixel styles into one-pixel kinds before they get here.
    default: return;
  }
  DrawBox(painter, box.x1, box.y1, box.x2, box.y2, first, second);
}

}  // namespace

TKVStatusBar::TKVStatusBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted
  resize(width(), 22);
  setColor(clBtnFace);
  SetAlign(*this, TAlign::alBottom);
  // The base constructor can't deliver ParentChange to this class's event(), so the parent passed
  // in is hooked up by hand.
  watchForm();
}

TKVStatusBar::~TKVStatusBar() = default;

// ---- properties ---------------------------------------------------------------

void TKVStatusBar::setBorderWidth(TBorderWidth width) {
  FBorderWidth = width;
  AlignControls();
}

void TKVStatusBar::setPicture(const QPixmap& picture) {
  FPicture = picture;
  update();
}

void TKVStatusBar::setStylePanel(TStyle style) {
  if (style == FStylePanel) return;
  FStylePanel = style;
  // A new style can have another width, which moves the children; a repaint alone would leave them
  // in the old place.
  AlignControls();
}

void TKVStatusBar::setStyleTop(TStyle style) {
  if (style == FStyleTop) return;
  FStyleTop = style;
  AlignControls();
}

void TKVStatusBar::setDrawEnd(bool on) {
  if (on == FDrawEnd) return;
  FDrawEnd = on;
  update();
}

void TKVStatusBar::setColor(TColor color) {
  FColor = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(color, pal));
  setPalette(pal);
  update();
}

// ---- layout ---------------------------------------------------------------------

void TKVStatusBar::AlignControls() {
  // setGeometry() below sends Move and Resize to the children, and eventFilter() answers those by
  // calling this method again; the flag stops the recursion.
  if (FAligning) return;
  FAligning = true;
  // This settles x and width. The loop below keeps both and replaces y and height, so it has to
  // come second.
  AlignChildren(*this, rect());
  const int top = FBorderWidth + styleWidth(FStyleTop);
  const int panel = styleWidth(FStylePanel);
  // With the defaults and a bar 22 high, top is 2 and panel 1: children start at 3 and are 22 - 3
  // - 2 - 1 = 16 high. A bar too low for its borders gives 0.
  const int height = std::max(0, this->height() - (top + panel) - FBorderWidth - panel);
  for (QWidget* child : childWidgets(*this, false))
    child->setGeometry(child->x(), top + panel, child->width(), height);
  FAligning = false;
  update();
}

void TKVStatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AlignControls();
}

void TKVStatusBar::watchForm() {
  // Otherwise a former parent would still send its events here. FForm is a QPointer, so a
  // destroyed parent reads as null.
  if (FForm) FForm->removeEventFilter(this);
  FForm = parentWidget();
  if (FForm) FForm->installEventFilter(this);
  update();
}

bool TKVStatusBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LayoutRequest:
      AlignControls();
      return true;
    case QEvent::ChildAdded:
      if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
        child->installEventFilter(this);
        // The child is still being built; lay out once it is.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
      }
      break;
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved: AlignControls(); break;
    case QEvent::ParentChange: watchForm(); break;
    default: break;
  }
  return QWidget::event(event);
}

bool TKVStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FForm) {
    if (event->type() == QEvent::WindowStateChange) update();
    return false;
  }
  // A child moved to another parent keeps the filter; this test ignores its events.
  if (watched->parent() == this) {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::ShowToParent:
      case QEvent::HideToParent: AlignControls(); break;
      default: break;
    }
  }
  return false;
}

// ---- painting ---------------------------------------------------------------------

bool TKVStatusBar::ShowsSizeGrip() const {
  // The direct parent counts, so a bar nested in a panel shows no grip.
  const QWidget* form = parentWidget();
  if (!form || !form->isWindow()) return false;
  const bool fixed = form->minimumSize() == form->maximumSize() ||
                     form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
  return !fixed && !(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TKVStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills the whole bar first, as WA_OpaquePaintEvent demands; transparent parts of a picture show
  // this colour.
  painter.fillRect(rect(), ToQColor(FColor, palette()));
  if (!FPicture.isNull() && FPicture.width() > 0 && FPicture.height() > 0)
    painter.drawTiledPixmap(rect(), FPicture);  // tiles from the top-left corner
  paintTopLine(painter);
  paintPanels(painter);
  if (ShowsSizeGrip()) paintSizeGrip(painter);
}

void TKVStatusBar::paintTopLine(QPainter& painter) const {
  const QPalette& pal = palette();
  auto row = [&](int y, int fromX, TColor color) {
    painter.fillRect(QRect(fromX, y, width() - fromX, 1), ToQColor(color, pal));
  };
  switch (FStyleTop) {
    case TStyle::bsSingle: row(0, 0, cl3DDkShadow); break;
    case TStyle::bsLowered: row(0, 0, clBtnShadow); break;
    case TStyle::bsRaised: row(0, 0, clBtnHighlight); break;
    case TStyle::bsFrame:
      row(0, 0, clBtnHighlight);
      row(1, 1, clBtnShadow);
      break;
    case TStyle::bsInFrame:
      row(0, 0, clBtnShadow);
      row(1, 1, clBtnHighlight);
      break;
    case TStyle::bsNone: break;
  }
}

void TKVStatusBar::paintPanels(QPainter& painter) const {
  if (FStylePanel == TStyle::bsNone) return;
  const QPalette& pal = palette();
  const bool twoPixel = styleWidth(FStylePanel) == 2;
  // bsFrame is a raised ring inside a lowered one, bsInFrame the reverse.
  const TStyle inner = !twoPixel ? FStylePanel : (FStylePanel == TStyle::bsFrame ? TStyle::bsRaised : TStyle::bsLowered);
  const TStyle outer = FStylePanel == TStyle::bsFrame ? TStyle::bsLowered : TStyle::bsRaised;
  auto frame = [&](const Box& box) {
    drawKind(painter, box, inner, pal);
    if (twoPixel) drawKind(painter, box.grown(), outer, pal);
  };

  const std::vector<QWidget*> children = childWidgets(*this, true);
  for (const QWidget* child : children) frame(boxAround(*child));
  if (!FDrawEnd) return;

  // The closing frame runs from behind the last child of the list to the end.
  Box end{twoPixel ? 1 : 0, FBorderWidth, width() - (twoPixel ? 2 : 1), height() - FBorderWidth};
  if (!children.empty()) {
    // Last in children() order, which need not be the rightmost.
    const QWidget& last = *children.back();
    const Box lastBox = boxAround(last);
    // Keeps BorderWidth columns free between the two frames. With BorderWidth 2 and a child ending
    // at 150, one-pixel frames give 4 + 150 - 1 = 153, two past the child's x2 of 150; two-pixel
    // frames start at 155 to leave room for both outer rings.
    end.x1 = 2 * FBorderWidth + last.x() + last.width() + (twoPixel ? 1 : -1);
    end.y1 = lastBox.y1;
    end.y2 = lastBox.y2;
  }
  // Nothing left to close when the last child reaches the end.
  if (end.x1 < end.x2) frame(end);
}

void TKVStatusBar::paintSizeGrip(QPainter& painter) const {
  const QPalette& pal = palette();
  const int w = width(), h = height();
  const QColor shadow = ToQColor(clBtnShadow, pal);
  const QColor highlight = ToQColor(clBtnHighlight, pal);
  const QColor face = ToQColor(FColor, pal);
  for (const int k : {3, 7, 11}) {
    // A larger k would start above the bar's top edge, so a low bar gets fewer ridges.
    if (k >= h) break;
    DiagonalStroke(painter, {w - k - 1, h - 2}, {w - 2, h - k - 1}, 2, shadow);
    DiagonalStroke(painter, {w - k - 2, h - 2}, {w - 1, h - k - 3}, 1, highlight);
    DiagonalStroke(painter, {w - k - 3, h - 2}, {w - 1, h - k - 4}, 1, face);
  }
}

}  // namespace velkaro
