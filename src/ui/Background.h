#pragma once
// The shared background picture: a pale 202 x 158 tile of scattered building
// blocks that the main window, both dialogs and the status bar repeat over their
// surfaces. Drawn by our own code, the same pixels on every run.
#include <QImage>
#include <QPixmap>

class QPainter;
class QRect;

namespace velkaro {

inline constexpr int kBackgroundTileWidth = 202;
inline constexpr int kBackgroundTileHeight = 158;

// A freshly drawn tile: 16-colour indexed image, all greys from 231 to 255.
QImage MakeBackgroundImage();

// The tile as a pixmap, made on first use and kept until the application ends.
// Needs a running QGuiApplication.
const QPixmap& BackgroundTile();

// Fills area with the tile repeated side by side and row under row. The tiles
// are aligned to the painter's origin (a widget's top-left corner), not to the
// area's corner, so partial repaints and framed insides line up seamlessly.
void PaintTiled(QPainter& painter, const QRect& area);

}  // namespace velkaro
