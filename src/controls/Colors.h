#pragma once
// Colours as the windows and controls name them. A TColor is either a literal
// colour in the Windows layout 0x00BBGGRR or a system colour (high bit set,
// low byte the system colour index); ToQColor resolves system colours through
// a QPalette so the controls follow the desktop's theme.
#include <QColor>
#include <cstdint>

class QPalette;

namespace velkaro {

class TColor {
 public:
  constexpr TColor() = default;  // black
  constexpr explicit TColor(std::uint32_t value) : value_(value) {}
  static constexpr TColor Rgb(int r, int g, int b) {
    return TColor(static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)));
  }
  static constexpr TColor System(int index) {
    return TColor(kSystemFlag | static_cast<std::uint32_t>(index & 0xFF));
  }

  constexpr std::uint32_t value() const { return value_; }
  constexpr bool isSystem() const { return (value_ & 0xFF000000u) == kSystemFlag; }
  constexpr int systemIndex() const { return static_cast<int>(value_ & 0xFF); }
  // The channels of a literal colour (meaningless for system colours).
  constexpr int red() const { return static_cast<int>(value_ & 0xFF); }
  constexpr int green() const { return static_cast<int>((value_ >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>((value_ >> 16) & 0xFF); }

  friend constexpr bool operator==(TColor, TColor) = default;

 private:
  static constexpr std::uint32_t kSystemFlag = 0x80000000u;
  std::uint32_t value_ = 0;
};

// Literal colours.
inline constexpr TColor clBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor clMaroon = TColor::Rgb(128, 0, 0);
inline constexpr TColor clGreen = TColor::Rgb(0, 128, 0);
inline constexpr TColor clOlive = TColor::Rgb(128, 128, 0);
inline constexpr TColor clNavy = TColor::Rgb(0, 0, 128);
inline constexpr TColor clPurple = TColor::Rgb(128, 0, 128);
inline constexpr TColor clTeal = TColor::Rgb(0, 128, 128);
inline constexpr TColor clGray = TColor::Rgb(128, 128, 128);
inline constexpr TColor clSilver = TColor::Rgb(192, 192, 192);
inline constexpr TColor clRed = TColor::Rgb(255, 0, 0);
inline constexpr TColor clLime = TColor::Rgb(0, 255, 0);
inline constexpr TColor clYellow = TColor::Rgb(255, 255, 0);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);
inline constexpr TColor clFuchsia = TColor::Rgb(255, 0, 255);
inline constexpr TColor clAqua = TColor::Rgb(0, 255, 255);
inline constexpr TColor clWhite = TColor::Rgb(255, 255, 255);

// System colours (the Windows COLOR_* indexes).
inline constexpr TColor clScrollBar = TColor::System(0);
inline constexpr TColor clBackground = TColor::System(1);
inline constexpr TColor clActiveCaption = TColor::System(2);
inline constexpr TColor clInactiveCaption = TColor::System(3);
inline constexpr TColor clMenu = TColor::System(4);
inline constexpr TColor clWindow = TColor::System(5);
inline constexpr TColor clWindowFrame = TColor::System(6);
inline constexpr TColor clMenuText = TColor::System(7);
inline constexpr TColor clWindowText = TColor::System(8);
inline constexpr TColor clCaptionText = TColor::System(9);
inline constexpr TColor clActiveBorder = TColor::System(10);
inline constexpr TColor clInactiveBorder = TColor::System(11);
inline constexpr TColor clAppWorkSpace = TColor::System(12);
inline constexpr TColor clHighlight = TColor::System(13);
inline constexpr TColor clHighlightText = TColor::System(14);
inline constexpr TColor clBtnFace = TColor::System(15);
inline constexpr TColor clBtnShadow = TColor::System(16);
inline constexpr TColor clGrayText = TColor::System(17);
inline constexpr TColor clBtnText = TColor::System(18);
inline constexpr TColor clInactiveCaptionText = TColor::System(19);
inline constexpr TColor clBtnHighlight = TColor::System(20);
inline constexpr TColor cl3DDkShadow = TColor::System(21);
inline constexpr TColor cl3DLight = TColor::System(22);
inline constexpr TColor clInfoText = TColor::System(23);
inline constexpr TColor clInfoBk = TColor::System(24);

// "No colour": resolves to fully transparent.
inline constexpr TColor clNone = TColor(0x1FFFFFFFu);

// The colour to paint with. System colours come from the palette's current
// colour group (button face = Button, button shadow = Dark, button highlight =
// Light, 3D dark shadow = Shadow, 3D light = Midlight, window = Base, window
// text = Text, …); system colours Qt has no role for get the classic Windows
// values.
QColor ToQColor(TColor color, const QPalette& palette);
// The same against the application's palette.
QColor ToQColor(TColor color);
// A literal TColor with the colour's channels (alpha dropped).
TColor FromQColor(const QColor& color);

}  // namespace velkaro
