#pragma once
// The text rules of the name pipeline. Positions count characters. Each rule
// tests whether the base is empty once, when it begins, and does nothing when
// its inputs do not fit.
//
// Every rule works on a base decoded into characters (TText) or, as the fast
// path for the common name, on the bytes of a base that is all ASCII
// (TAsciiBase), where a byte is a character. A rule never turns ASCII into
// anything else, with one exception the caller checks: a TCharMap that maps an
// ASCII character to another one (asciiClosed). Rule texts may hold other
// characters; they never occur in an ASCII base.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Text.h"

namespace velkaro {

using TAsciiBase = std::string;

// Drops the first / last n characters (all of them when n >= the length;
// none when n <= 0, which a set file from elsewhere might hold).
template <class S> void DropFirst(S& base, int n);
template <class S> void DropLast(S& base, int n);

// For each character of chars in turn: cut the base after its first
// occurrence (KillAnfang) / before its last occurrence (KillEnde).
template <class S> void CutStartAt(S& base, const TText& chars);
template <class S> void CutEndAt(S& base, const TText& chars);

// A set of characters, quick to ask for the ASCII ones.
class TCharSet {
 public:
  explicit TCharSet(const TText& chars);
  bool empty() const { return empty_; }
  bool contains(char32_t c) const { return c < 128 ? ascii_[c] : other(c); }

 private:
  bool other(char32_t c) const;
  bool ascii_[128] = {};
  std::vector<char32_t> others_;  // sorted
  bool empty_;
};

// KillChar: removes every character of the set and trims. Removing one
// character after the other with a trim after each gives the same result, as a
// trim between removals only takes what the last trim would take anyway.
template <class S> void RemoveChars(S& base, const TCharSet& chars);

// ER and DU: the one-for-one replacements applied pair after pair, folded
// into one map so each character of a name is looked up once. A later pair
// sees what the earlier ones produced (ER "ab", DU "ba" turns "ab" into "aa").
// Texts of different lengths, or an empty one, give the identity.
class TCharMap {
 public:
  TCharMap(const TText& from, const TText& to);
  bool identity() const { return identity_; }
  // Whether every ASCII character stays ASCII.
  bool asciiClosed() const { return asciiClosed_; }
  // Whether some character becomes a stray byte (a rule text that is not
  // valid UTF-8), which may join its neighbours into a character.
  bool makesStrayBytes() const { return makesStrayBytes_; }
  char32_t operator()(char32_t c) const { return c < 128 ? ascii_[c] : other(c); }

 private:
  char32_t other(char32_t c) const;
  char32_t ascii_[128];
  std::unordered_map<char32_t, char32_t> others_;
  bool identity_ = true;
  bool asciiClosed_ = true;
  bool makesStrayBytes_ = false;
};
template <class S> void ReplaceChars(S& base, const TCharMap& map);

// A space after the p-th character, only for 0 < p < length.
template <class S> void InsertSpaceAfter(S& base, int p);
// Trennen: a space before every capital A-Z (not the first character) whose
// predecessor is not a space.
template <class S> void SplitBeforeCapitals(S& base);
// gross: a-z capitalised at the start and after every space.
template <class S> void CapitaliseWords(S& base);
// Upper: every a-z capitalised.
template <class S> void UpperAscii(S& base);
// Tauschen: the first word, with its space, moves to the end.
template <class S> void MoveFirstWordToEnd(S& base);
// The trim of Text.h, in place.
template <class S> void TrimBase(S& base);

}  // namespace velkaro
