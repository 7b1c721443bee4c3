/*
 * Edits the base of a name in place, with one function template per rule that serves both decoded
 * characters and plain ASCII bytes. CodeOf turns an element of either kind into its code, so
 * comparisons are written once. TCharSet and TCharMap do their work in the constructor and are
 * only read afterwards, so one object can serve a whole run of names. The rules share no state;
 * each sees what the one before it left, so the order in which the caller applies them decides the
 * result.
 */
#include "engine/NameRules.h"

#include <algorithm>

namespace velkaro {

namespace {

// A character of either base as its code.
inline char32_t CodeOf(char c) { return static_cast<unsigned char>(c); }
inline char32_t CodeOf(char32_t c) { return c; }

// Where c stands in base, searching forwards or backwards; an ASCII base never
// holds another character.
template <class S>
size_t FindChar(const S& base, char32_t c, bool last) {
  // A code of 128 or more has to be turned away before the cast below: narrowed to a byte, U+0141
  // would become 0x41 and match an "A".
  if constexpr (sizeof(typename S::value_type) == 1) {
    if (c >= 128) return S::npos;
  }
  const auto ch = static_cast<typename S::value_type>(c);
  return last ? base.rfind(ch) : base.find(ch);
}

}  // namespace

template <class S>
void DropFirst(S& base, int n) {
  if (n <= 0) return;
  base.erase(0, std::min<size_t>(static_cast<size_t>(n), base.size()));
}

template <class S>
void DropLast(S& base, int n) {
  if (n <= 0 || base.empty()) return;
  // The clamp keeps the start position from wrapping below zero: n = 10 on four characters gives
  // erase(0), an empty base.
  base.erase(base.size() - std::min<size_t>(static_cast<size_t>(n), base.size()));
}

template <class S>
void CutStartAt(S& base, const TText& chars) {
  if (chars.empty() || base.empty()) return;
  // Each search runs on what the previous cut left, so the order of chars matters: on "a_b-c_d",
  // "-_" gives "c_d" and then "d", while "_-" gives "b-c_d" and then "c_d".
  for (const char32_t c : chars) {
    const size_t at = FindChar(base, c, false);
    if (at != S::npos) base.erase(0, at + 1);
  }
}

template <class S>
void CutEndAt(S& base, const TText& chars) {
  if (chars.empty() || base.empty()) return;
  for (const char32_t c : chars) {
    const size_t at = FindChar(base, c, true);
    // The character found goes too. A character listed twice cuts twice: "(" turns "a(b(c" into
    // "a(b", and "((" turns it into "a".
    if (at != S::npos) base.erase(at);
  }
}

TCharSet::TCharSet(const TText& chars) : empty_(chars.empty()) {
  for (const char32_t c : chars) {
    if (c < 128)
      ascii_[c] = true;
    else
      others_.push_back(c);
  }
  // other() searches by halving, which needs this order.
  std::sort(others_.begin(), others_.end());
  others_.erase(std::unique(others_.begin(), others_.end()), others_.end());
}

bool TCharSet::other(char32_t c) const {
  return std::binary_search(others_.begin(), others_.end(), c);
}

template <class S>
void RemoveChars(S& base, const TCharSet& chars) {
  if (chars.empty() || base.empty()) return;
  std::erase_if(base, [&](auto c) { return chars.contains(CodeOf(c)); });
  // The trim runs even when nothing was removed, but an empty set has returned above and leaves
  // the ends as they are.
  TrimBase(base);
}

TCharMap::TCharMap(const TText& from, const TText& to) {
  for (char32_t c = 0; c < 128; ++c) ascii_[c] = c;
  if (from.empty() || from.size() != to.size()) return;
  identity_ = false;
  // Walking the pairs backwards, map[a] is where a ends up after pairs j..k:
  // pair j turns a into b, and the later pairs then do with b what map says.
  std::unordered_map<char32_t, char32_t> map;
  auto image = [&](char32_t c) {
    auto it = map.find(c);
    return it == map.end() ? c : it->second;
  };
  // With from "ab" and to "bc", the last pair stores b to c, then the first looks up b and stores
  // a to c. With from "aa" and to "bc" the first pair is stored last and wins, a to b, just as no
  // "a" would be left for the second pair.
  for (size_t j = from.size(); j-- > 0;) {
    const char32_t target = image(to[j]);
    map[from[j]] = target;
  }
  for (const auto& [c, target] : map) {
    // A character that ends up as itself brings in no new byte, so it does not count.
    makesStrayBytes_ = makesStrayBytes_ || (c != target && IsByteCode(target));
    if (c < 128) {
      ascii_[c] = target;
      asciiClosed_ = asciiClosed_ && target < 128;
    } else if (c != target) {
      others_.emplace(c, target);
    }
  }
}

char32_t TCharMap::other(char32_t c) const {
  if (others_.empty()) return c;
  auto it = others_.find(c);
  return it == others_.end() ? c : it->second;
}

template <class S>
void ReplaceChars(S& base, const TCharMap& map) {
  if (map.identity() || base.empty()) return;
  // On a byte base the cast keeps only the low byte, so that form may be used only when
  // asciiClosed() holds.
  for (auto& c : base) c = static_cast<typename S::value_type>(map(CodeOf(c)));
}

template <class S>
void InsertSpaceAfter(S& base, int p) {
  // The strict comparison keeps p = length from adding a space at the end: p = 3 splits "abcdef"
  // into "abc def", p = 6 leaves it alone.
  if (p > 0 && static_cast<size_t>(p) < base.size()) base.insert(static_cast<size_t>(p), 1, ' ');
}

template <class S>
void SplitBeforeCapitals(S& base) {
  if (base.size() < 2) return;
  const auto needs = [](auto prev, auto c) { return IsAsciiUpper(CodeOf(c)) && prev != ' '; };
  size_t inserts = 0;
  for (size_t i = 1; i < base.size(); ++i) inserts += needs(base[i - 1], base[i]);
  if (inserts == 0) return;
  // The predecessor of a capital is never a space we inserted, so the count
  // above is exact: grow once and fill from the back, in place.
  size_t from = base.size();
  base.resize(base.size() + inserts);
  size_t to = base.size();
  // to stays ahead of from by the spaces still due, so no write lands on a character yet to be
  // read. "aBC" grows to five: C goes to 4 and a space to 3, B to 2 and a space to 1, and "a B C"
  // stands with its first character untouched.
  while (from > 1) {
    --from;
    base[--to] = base[from];
    if (needs(base[from - 1], base[from])) base[--to] = ' ';
  }
}

template <class S>
void CapitaliseWords(S& base) {
  if (base.empty()) return;
  const auto up = [](auto c) { return static_cast<typename S::value_type>(ToUpperAscii(CodeOf(c))); };
  base[0] = up(base[0]);
  for (size_t i = 1; i < base.size(); ++i)
    if (base[i - 1] == ' ') base[i] = up(base[i]);
}

template <class S>
void UpperAscii(S& base) {
  for (auto& c : base) c = static_cast<typename S::value_type>(ToUpperAscii(CodeOf(c)));
}

template <class S>
void MoveFirstWordToEnd(S& base) {
  if (base.empty()) return;
  const size_t space = base.find(' ');
  if (space == S::npos) return;
  // "word rest" becomes "rest word ": the first word with its space goes to
  // the back, and a space joins it to the rest.
  std::rotate(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(space + 1), base.end());
  // For "one two" the space is at 3, the rotation gives "twoone ", and the insert at 7 - 4 = 3
  // gives "two one ". The space left at the end is for a later trim.
  base.insert(base.size() - (space + 1), 1, ' ');
}

template <class S>
void TrimBase(S& base) {
  size_t end = base.size();
  while (end > 0 && IsTrimmed(CodeOf(base[end - 1]))) --end;
  size_t begin = 0;
  while (begin < end && IsTrimmed(CodeOf(base[begin]))) ++begin;
  // The end is cut first, while both positions still count from the old start. When everything is
  // trimmed, end is already 0 and both erases leave an empty base.
  base.erase(end);
  base.erase(0, begin);
}

// The templates are defined in this source file, so other files can link only against the forms
// instantiated here. A new rule needs its line in this list.
#define VELKARO_RULES_FOR(S)                                 \
  template void DropFirst<S>(S&, int);                       \
  template void DropLast<S>(S&, int);                        \
  template void CutStartAt<S>(S&, const TText&);             \
  template void CutEndAt<S>(S&, const TText&);               \
  template void RemoveChars<S>(S&, const TCharSet&);         \
  template void ReplaceChars<S>(S&, const TCharMap&);        \
  template void InsertSpaceAfter<S>(S&, int);                \
  template void SplitBeforeCapitals<S>(S&);                  \
  template void CapitaliseWords<S>(S&);                      \
  template void UpperAscii<S>(S&);                           \
  template void MoveFirstWordToEnd<S>(S&);                   \
  template void TrimBase<S>(S&);
VELKARO_RULES_FOR(TText)
VELKARO_RULES_FOR(TAsciiBase)
#undef VELKARO_RULES_FOR

}  // namespace velkaro
