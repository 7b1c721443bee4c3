/*
 * Capitalises a whole name or only its word starts, one character at a time: ASCII goes through
 * ToUpperAscii, byte codes pass unchanged, and the rest goes to ICU as UTF-16. The result grows in
 * a separate text that replaces base at the end, since one character may become several.
 */
#include "engine/UnicodeCase.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <string>

namespace velkaro {

namespace {

// The full mapping of one character (which may give several) appended to out.
template <class Map>
void AppendMapped(char32_t c, Map map, TText& out) {
  char16_t source[2];
  int32_t sourceLength = 0;
  U16_APPEND_UNSAFE(source, sourceLength, c);
  char16_t mapped[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = map(mapped, 8, source, sourceLength, &status);
  // A failed mapping, or one too long for the buffer, keeps the character as it was.
  if (U_FAILURE(status) || length > 8) {
    out.push_back(c);
    return;
  }
  for (int32_t i = 0; i < length;) {
    UChar32 m;
    U16_NEXT(mapped, i, length, m);
    out.push_back(static_cast<char32_t>(m));
  }
}

int32_t ToUpper(char16_t* dest, int32_t capacity, const char16_t* src, int32_t length, UErrorCode* status) {
  return u_strToUpper(dest, capacity, src, length, "", status);
}

int32_t ToTitle(char16_t* dest, int32_t capacity, const char16_t* src, int32_t length, UErrorCode* status) {
  // Title case differs from capitals where a letter expands: "ß" gives "Ss" here, "SS" in ToUpper.
  return u_strToTitle(dest, capacity, src, length, nullptr, "", status);
}

bool Unmapped(char32_t c) { return c < 0x80 || IsByteCode(c); }

}  // namespace

void UpperAllLetters(TText& base) {
  TText out;
  out.reserve(base.size() + 2);
  for (const char32_t c : base) {
    if (Unmapped(c)) {
      out.push_back(ToUpperAscii(c));
    } else {
      AppendMapped(c, ToUpper, out);
    }
  }
  base = std::move(out);
}

void CapitaliseWordsAllLetters(TText& base) {
  TText out;
  out.reserve(base.size() + 2);
  for (std::size_t i = 0; i < base.size(); ++i) {
    const char32_t c = base[i];
    // Reads base, not out, whose positions shift once a mapping grows. Only a space starts a word:
    // "a-b c" becomes "A-b C".
    const bool wordStart = i == 0 || base[i - 1] == U' ';
    if (!wordStart || Unmapped(c)) {
      out.push_back(wordStart ? ToUpperAscii(c) : c);
    } else {
      AppendMapped(c, ToTitle, out);
    }
  }
  base = std::move(out);
}

}  // namespace velkaro
