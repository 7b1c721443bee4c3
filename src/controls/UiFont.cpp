#include "controls/UiFont.h"

#include <QFontDatabase>

namespace velkaro {

QFont DefaultUiFont(int pixelSize) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // The hint only matters when the desktop names no family we have.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

QFont LayoutUiFont(int pixelSize) {
  QFont font = DefaultUiFont(pixelSize);
  font.setStretch(kLayoutFontStretch);
  return font;
}

}  // namespace velkaro
