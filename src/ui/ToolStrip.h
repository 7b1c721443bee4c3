#pragma once
// The tool strip at widths below its design: the buttons keep their places
// and sizes; those that no longer fit whole leave the strip for the menu of a
// "»" button at its right end, so no caption is ever cut.
#include <QToolButton>

class QWidget;

namespace velkaro {

// The "»" button of `strip`, made once: its menu lists the buttons that do not
// fit, each entry clicking its button (enabled as the button is).
QToolButton* MakeToolStripMore(QWidget* strip);

// Shows the buttons that fit the strip's width whole, hides the rest and shows
// "»" when any is hidden. A button's place is the one it was created at.
void LayOutToolStrip(QWidget* strip, QToolButton* more);

}  // namespace velkaro
