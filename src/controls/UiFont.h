#pragma once
// The program's dialog font: the platform's default sans-serif at a fixed
// pixel size, so layouts measured in pixels hold on every screen.
#include <QFont>

namespace velkaro {

inline constexpr int kUiFontPixels = 11;       // the ordinary 8-point text
inline constexpr int kLargeUiFontPixels = 13;  // the 10-point labels

QFont DefaultUiFont(int pixelSize = kUiFontPixels);

}  // namespace velkaro
