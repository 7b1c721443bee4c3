#pragma once
// Shortens a folder path to a pixel width the way a status line shows it:
// the last element and the root stay, leading folders give way to "..." one
// at a time, then the root goes, and as a last resort only the last element
// is left (which may still be too wide).
#include <QString>

class QFontMetrics;

namespace velkaro {

QString MinimizeName(const QString& path, const QFontMetrics& metrics, int maxWidth);

}  // namespace velkaro
