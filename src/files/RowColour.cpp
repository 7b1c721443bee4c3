/*
 * Maps an entry's flags to a background and its clash mark to a text colour, independently of each
 * other.
 */
#include "files/RowColour.h"

namespace velkaro {

TRowState RowState(const TNameEntry& entry) {
  if (entry.Selected) return TRowState::Selected;
  if (entry.Checked) return TRowState::Checked;
  return TRowState::Normal;
}

std::optional<TRgb> RowBackground(const TNameEntry& entry) {
  switch (RowState(entry)) {
    case TRowState::Selected: return kSelectedRowColour;
    case TRowState::Checked: return kCheckedRowColour;
    case TRowState::Normal: break;
  }
  return std::nullopt;
}

std::optional<TRgb> MarkForeground(TClash clash) {
  switch (clash) {
    case TClash::None: return std::nullopt;
    case TClash::SameAsSource: return kUnchangedTextColour;
    // Any mark without its own case lands here, so a newly added one shows as a clash.
    default: return kClashTextColour;
  }
}

}  // namespace velkaro
