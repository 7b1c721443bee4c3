#pragma once
// A value of one of the Set's fields other than its start value, inside its
// range, so that a field that goes missing on some way through shows.
#include <string>

#include "engine/SetFields.h"

namespace velkaro::test {

inline void ChangeField(TRenameSet& set, const TSetFieldInfo& f) {
  switch (f.Kind) {
    case TFieldKind::Number: {
      const int up = f.Start + f.Range.Increment;
      set.*f.Number = static_cast<int16_t>(up <= f.Range.Max ? up : f.Start - f.Range.Increment);
      break;
    }
    case TFieldKind::Text: set.*f.Text = std::string("x") + f.Name; break;
    case TFieldKind::Flag: set.*f.Flag = f.Start == 0; break;
  }
}

// The field back at its start value.
inline void StartField(TRenameSet& set, const TSetFieldInfo& f) {
  switch (f.Kind) {
    case TFieldKind::Number: set.*f.Number = f.Start; break;
    case TFieldKind::Text: (set.*f.Text).clear(); break;
    case TFieldKind::Flag: set.*f.Flag = f.Start != 0; break;
  }
}

// Every field changed at once.
inline TRenameSet EveryFieldChanged() {
  TRenameSet set;
  for (const TSetFieldInfo& f : kSetFields) ChangeField(set, f);
  return set;
}

}  // namespace velkaro::test
