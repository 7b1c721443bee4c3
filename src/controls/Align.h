#pragma once
// Docking of child widgets inside a parent that arranges them itself (the
// status bar): each child may carry a TAlign, and AlignChildren places the
// aligned children in the parent's client rectangle.
#include <QRect>

class QWidget;

namespace velkaro {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// The child's docking; a plain widget is alNone. Setting a different value
// asks the parent to arrange its children again.
TAlign AlignOf(const QWidget& widget);
void SetAlign(QWidget& widget, TAlign align);

// Asks the widget's parent to arrange its children again (a synchronous
// layout request), for an aligned widget whose size changed by code.
void RequestRealign(QWidget& widget);

// Places the aligned children that are not hidden (shown with the parent) inside client: alTop rows from
// the top down (ordered by top edge), alBottom from the bottom up, alLeft
// columns from the left (ordered by left edge), alRight from the right
// (ordered by right edge, the rightmost outermost; on a tie the later child),
// and alClient takes what is left. Keeps the children's own sizes across the
// docking direction. Returns the rectangle left over.
QRect AlignChildren(QWidget& parent, QRect client);

}  // namespace velkaro
