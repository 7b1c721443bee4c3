#pragma once
// Pixel-exact frame drawing in the system colours: the 3D edges that
// Label3D frames itself with, and the axis-parallel lines and two-colour boxes
// of the status bar. Everything is filled pixel rectangles, never stroked
// paths, so lines stay one device pixel sharp at any pen or antialias setting.
#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;
class QPalette;

namespace velkaro {

// Edge layers: each is a one-pixel ring, outer first.
inline constexpr unsigned BDR_RAISEDOUTER = 0x0001;
inline constexpr unsigned BDR_SUNKENOUTER = 0x0002;
inline constexpr unsigned BDR_RAISEDINNER = 0x0004;
inline constexpr unsigned BDR_SUNKENINNER = 0x0008;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Which sides, and how.
inline constexpr unsigned BF_LEFT = 0x0001;
inline constexpr unsigned BF_TOP = 0x0002;
inline constexpr unsigned BF_RIGHT = 0x0004;
inline constexpr unsigned BF_BOTTOM = 0x0008;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_ADJUST = 0x2000;  // shrink the rectangle by what was drawn
inline constexpr unsigned BF_FLAT = 0x4000;    // button shadow, no 3D shading
inline constexpr unsigned BF_MONO = 0x8000;    // window frame colour, no 3D shading

// Draws the edge layers along rect (right and bottom exclusive, as QRect's
// width and height say). The top and left run of each ring is its light or
// dark "top-left" colour, the bottom and right run (including the top-right
// and bottom-left corner pixels) its "bottom-right" colour. With BF_ADJUST
// rect comes back shrunk by one pixel per drawn layer on each drawn side.
void DrawEdge(QPainter& painter, QRect& rect, unsigned edge, unsigned flags, const QPalette& palette);

// An axis-parallel line from 'from' towards 'to', the end point excluded.
void LineTo(QPainter& painter, QPoint from, QPoint to, const QColor& color);

// A box as two three-point lines, end points excluded: first from (x1, y2)
// up to (x1, y1) and right to (x2, y1) in 'first', then from (x1, y2) right
// to (x2, y2) and up to (x2, y1) in 'second'. The top-right pixel stays.
void DrawBox(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& first, const QColor& second);

// A 45-degree stroke 'width' pixels wide (growing to the right), end excluded.
void DiagonalStroke(QPainter& painter, QPoint from, QPoint to, int width, const QColor& color);

}  // namespace velkaro
