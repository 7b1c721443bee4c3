#pragma once
// The program's dialog font: the platform's default sans-serif at a fixed
// pixel size, so layouts measured in pixels hold on every screen.
#include <QFont>

namespace velkaro {

inline constexpr int kUiFontPixels = 11;       // the ordinary 8-point text
inline constexpr int kLargeUiFontPixels = 13;  // the 10-point labels

QFont DefaultUiFont(int pixelSize = kUiFontPixels);

// The font the windows' pixel layouts are drawn with: the default font in its
// condensed cut. The layouts were measured for the classic 8-point UI font,
// which is narrower than today's default sans-serif; the condensed cut keeps
// the captions inside their fixed places.
inline constexpr int kLayoutFontStretch = 85;
QFont LayoutUiFont(int pixelSize = kUiFontPixels);

}  // namespace velkaro
