#pragma once
// The colours that mark a row's state. Kept free of any toolkit: the list
// view turns the colour into its own type.
#include <cstdint>
#include <optional>

#include "engine/NameEntry.h"

namespace velkaro {

struct TRgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  bool operator==(const TRgb&) const = default;
};

enum class TRowState { Normal, Checked, Selected };

inline constexpr TRgb kCheckedRowColour{196, 255, 196};  // Windows colour value 12910532
inline constexpr TRgb kSelectedRowColour{0, 170, 0};     // Windows colour value 43520

// Selected wins over checked.
TRowState RowState(const TNameEntry& entry);

// The row's background, or nullopt for the list's normal background.
std::optional<TRgb> RowBackground(const TNameEntry& entry);

// A clash mark colours the text, so the checked and selected backgrounds stay
// as they are: dark red for a row that will fail, dark grey for one that
// changes nothing. Both keep a contrast of at least 4.5:1 on white and on the
// selection's green; the window adds a form that needs no colour (bold and a
// mark symbol for a clash, italic for an unchanged name).
inline constexpr TRgb kClashTextColour{92, 0, 0};
inline constexpr TRgb kUnchangedTextColour{40, 40, 40};

// The row's text colour for its mark, or nullopt for the list's normal text.
std::optional<TRgb> MarkForeground(TClash clash);

}  // namespace velkaro
