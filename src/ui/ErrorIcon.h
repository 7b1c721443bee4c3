#pragma once
// The error dialog's 32 x 32 sign: a white diagonal cross on a red disc with a
// grey shadow, in the 16 standard colours, transparent around the disc.
#include <QImage>
#include <QPixmap>

namespace velkaro {

inline constexpr int kErrorIconSize = 32;

// Drawn for the screen's scale: 32 x 32 logical pixels of scale x scale device
// pixels each, sharp edges at every scale.
QImage MakeErrorIconImage(qreal scale = 1.0);
QPixmap MakeErrorIcon(qreal scale = 1.0);  // needs a running QGuiApplication

}  // namespace velkaro
