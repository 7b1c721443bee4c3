// The case fold of Text.h: ICU's simple (one-to-one) default folding, so
// every cased letter of Unicode has its partner.
#include <unicode/uchar.h>

#include "engine/Text.h"

namespace velkaro {

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return IsAsciiUpper(c) ? c + 0x20 : c;
  if (IsByteCode(c)) return c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// One code replaces one code, so length and positions stay the same and the text can be folded in
// place.
void FoldCase(TText& text) {
  for (char32_t& c : text) c = FoldCase(c);
}

}  // namespace velkaro
