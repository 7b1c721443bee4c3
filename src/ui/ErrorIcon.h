#pragma once
// The error dialog's 32 x 32 sign: a white diagonal cross on a red disc with a
// grey shadow, in the 16 standard colours, transparent around the disc.
#include <QImage>
#include <QPixmap>

namespace velkaro {

inline constexpr int kErrorIconSize = 32;

QImage MakeErrorIconImage();
QPixmap MakeErrorIcon();  // needs a running QGuiApplication

}  // namespace velkaro
