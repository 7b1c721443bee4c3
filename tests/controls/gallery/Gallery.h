#pragma once
// The controls gallery: each page file registers a function that builds its
// samples; the gallery shows them side by side and can save the window as PNG.
#include <functional>
#include <QPixmap>
#include <QString>

class QWidget;

namespace velkaro::gallery {

struct Page {
  QString title;
  std::function<QWidget*(QWidget* parent)> make;  // a widget with the page's samples
  int order = 0;
};

bool RegisterPage(Page page);

// A pale tile of scattered grey blocks, like the windows' background, for
// pages that show controls over a picture.
QPixmap PaleTile();

}  // namespace velkaro::gallery
