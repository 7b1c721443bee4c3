#include "files/RowColour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velkaro {
namespace {

// The contrast ratio of two colours as the accessibility guidelines (WCAG 2)
// define it: relative luminances of the linearised sRGB channels.
double Luminance(TRgb c) {
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.Red) + 0.7152 * linear(c.Green) + 0.0722 * linear(c.Blue);
}
double Contrast(TRgb a, TRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(RowColour, ContrastOfTheFormulaItself) {
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);  // the guidelines' own borderline grey
}

// Every mark stays readable on every background a row can have.
TEST(RowColour, MarksKeepAContrastOfFourAndAHalfOnEveryRowBackground) {
  const struct {
    const char* name;
    TRgb colour;
  } marks[] = {{"clash", kClashTextColour}, {"unchanged", kUnchangedTextColour}};
  const struct {
    const char* name;
    TRgb colour;
  } backgrounds[] = {{"white", {255, 255, 255}}, {"checked", kCheckedRowColour}, {"selected", kSelectedRowColour}};
  for (const auto& mark : marks)
    for (const auto& background : backgrounds)
      EXPECT_GE(Contrast(mark.colour, background.colour), 4.5) << mark.name << " on " << background.name;
}

// The row colours themselves stay the Windows values the program has always had.
TEST(RowColour, RowBackgroundsFollowCheckAndSelection) {
  TNameEntry entry;
  EXPECT_EQ(RowBackground(entry), std::nullopt);
  entry.Checked = true;
  EXPECT_EQ(RowBackground(entry), (TRgb{196, 255, 196}));
  entry.Selected = true;
  EXPECT_EQ(RowBackground(entry), (TRgb{0, 170, 0}));
}

}  // namespace
}  // namespace velkaro
