/*
 * Puts fields back to their start values by walking kSetFields, and clamps numbers to a range.
 */
#include "engine/RenameSet.h"

#include <algorithm>

#include "engine/SetFields.h"

namespace velkaro {

void ResetSet(TRenameSet& set) {
  for (const TSetFieldInfo& f : kSetFields) {
    if (f.KeptByReset) continue;
    switch (f.Kind) {
      case TFieldKind::Number: set.*f.Number = f.Start; break;
      case TFieldKind::Text: (set.*f.Text).clear(); break;
      case TFieldKind::Flag: set.*f.Flag = f.Start != 0; break;
    }
  }
}

int16_t ClampToRange(int32_t value, const TFieldRange& range) {
  // Clamping comes before the narrowing: cast first, 70000 would become 4464.
  return static_cast<int16_t>(std::clamp<int32_t>(value, range.Min, range.Max));
}

}  // namespace velkaro
