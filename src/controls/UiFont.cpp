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

}  // namespace velkaro
