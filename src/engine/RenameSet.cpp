#include "engine/RenameSet.h"

#include <algorithm>

namespace velkaro {

void ResetSet(TRenameSet& set) {
  const bool keep = set.Umbenennen;
  set = TRenameSet{};
  set.Umbenennen = keep;
}

int16_t ClampToRange(int32_t value, const TFieldRange& range) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, range.Min, range.Max));
}

}  // namespace velkaro
