#pragma once
// TKVStatusBar: a bar for the bottom of a window that paints a tiled picture,
// an optional 3D line along its top, frames around its child fields, and a
// size grip, and lays its children out in one row.
//
// Children are placed by their TAlign (Align.h; alLeft, alRight, alClient …)
// across the whole bar, then every child gets the same top and height: top
// T + P and height bar height - (T + P) - BorderWidth - P, where T is
// BorderWidth plus the top line's width (0, 1 or 2) and P the panel frame's
// width (0, 1 or 2). alRight children are ordered by their right edges, so
// the field meant for the outer end is aligned first (or placed further
// right) — as the main window does with its two counters.
//
// Painting is double-buffered by Qt's backing store: the whole bar appears at
// once, also while the window is being resized.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "controls/Align.h"
#include "controls/Colors.h"

namespace velkaro {

enum class TStyle { bsSingle, bsLowered, bsRaised, bsFrame, bsInFrame, bsNone };
using TBorderWidth = int;  // 1 and up

class TKVStatusBar : public QWidget {
  Q_OBJECT
 public:
  // A new bar: 22 pixels high, clBtnFace, docked at the bottom, BorderWidth
  // 2, lowered panel frames with a closing frame, no top line, no picture.
  explicit TKVStatusBar(QWidget* parent = nullptr);
  ~TKVStatusBar() override;

  TAlign Align() const { return AlignOf(*this); }
  void setAlign(TAlign align) { SetAlign(*this, align); }
  TBorderWidth BorderWidth() const { return FBorderWidth; }
  void setBorderWidth(TBorderWidth width);  // always lays out and repaints
  const QPixmap& Picture() const { return FPicture; }
  void setPicture(const QPixmap& picture);  // a copy; a null picture draws nothing
  TStyle StylePanel() const { return FStylePanel; }
  void setStylePanel(TStyle style);
  TStyle StyleTop() const { return FStyleTop; }
  void setStyleTop(TStyle style);
  bool DrawEnd() const { return FDrawEnd; }
  void setDrawEnd(bool on);
  // The background under the picture; also what children that take their
  // parent's colour (TLabel3D with ParentColor) fill with.
  TColor Color() const { return FColor; }
  void setColor(TColor color);

  // Lays the children out again; runs by itself on every change that needs it
  // (the bar's size, a child's size, docking, visibility, a new child).
  void AlignControls();
  // True while the size grip is drawn: the bar's parent is a resizable window
  // that is neither maximized nor full screen.
  bool ShowsSizeGrip() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchForm();
  void paintTopLine(QPainter& painter) const;
  void paintPanels(QPainter& painter) const;
  void paintSizeGrip(QPainter& painter) const;

  TBorderWidth FBorderWidth = 2;
  QPixmap FPicture;
  TStyle FStylePanel = TStyle::bsLowered;
  TStyle FStyleTop = TStyle::bsNone;
  bool FDrawEnd = true;
  TColor FColor = clBtnFace;
  QPointer<QWidget> FForm;  // the parent window whose state decides the grip
  bool FAligning = false;
};

}  // namespace velkaro
