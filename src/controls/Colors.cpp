#include "controls/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace velkaro {

namespace {

// The palette role standing in for a system colour, where Qt has one.
std::optional<QPalette::ColorRole> roleFor(int index) {
  switch (index) {
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // 3D dark shadow
    case 22: return QPalette::Midlight;         // 3D light
    case 23: return QPalette::ToolTipText;      // info text
    case 24: return QPalette::ToolTipBase;      // info background
    default: return std::nullopt;
  }
}

// Classic Windows values for the system colours without a palette role.
QColor classicValue(int index) {
  static constexpr std::array<QRgb, 25> kClassic = {
      0xFFC8C8C8, 0xFF000000, 0xFF99B4D1, 0xFFBFCDDB, 0xFFF0F0F0, 0xFFFFFFFF, 0xFF646464,
      0xFF000000, 0xFF000000, 0xFF000000, 0xFFB4B4B4, 0xFFF4F7FC, 0xFFABABAB, 0xFF0078D7,
      0xFFFFFFFF, 0xFFF0F0F0, 0xFFA0A0A0, 0xFF6D6D6D, 0xFF000000, 0xFF434E54, 0xFFFFFFFF,
      0xFF696969, 0xFFE3E3E3, 0xFF000000, 0xFFFFFFE1};
  if (index < 0 || index >= static_cast<int>(kClassic.size())) return QColor(Qt::black);
  return QColor::fromRgb(kClassic[static_cast<std::size_t>(index)]);
}

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  if (color == clNone) return QColor(Qt::transparent);
  if (!color.isSystem()) return QColor(color.red(), color.green(), color.blue());
  const int index = color.systemIndex();
  if (index == 17) return palette.color(QPalette::Disabled, QPalette::Text);  // gray text
  if (const auto role = roleFor(index)) return palette.color(*role);
  return classicValue(index);
}

QColor ToQColor(TColor color) { return ToQColor(color, QGuiApplication::palette()); }

TColor FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return TColor::Rgb(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace velkaro
