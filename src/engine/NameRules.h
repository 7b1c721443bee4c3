#pragma once
// The text rules of the name pipeline, each on a base already decoded into
// characters. Positions count characters. Each rule tests whether the base is
// empty once, when it begins, and does nothing when its inputs do not fit.
#include <unordered_map>
#include <vector>

#include "engine/Text.h"

namespace velkaro {

// Drops the first / last n characters (all of them when n >= the length;
// none when n <= 0, which a set file from elsewhere might hold).
void DropFirst(TText& base, int n);
void DropLast(TText& base, int n);

// For each character of chars in turn: cut the base after its first
// occurrence (KillAnfang) / before its last occurrence (KillEnde).
void CutStartAt(TText& base, const TText& chars);
void CutEndAt(TText& base, const TText& chars);

// A set of characters, quick to ask for the ASCII ones.
class TCharSet {
 public:
  explicit TCharSet(const TText& chars);
  bool empty() const { return empty_; }
  bool contains(char32_t c) const;

 private:
  bool ascii_[128] = {};
  std::vector<char32_t> others_;  // sorted
  bool empty_;
};

// KillChar: removes every character of the set and trims. Removing one
// character after the other with a trim after each gives the same result, as a
// trim between removals only takes what the last trim would take anyway.
void RemoveChars(TText& base, const TCharSet& chars);

// ER and DU: the one-for-one replacements applied pair after pair, folded
// into one map so each character of a name is looked up once. A later pair
// sees what the earlier ones produced (ER "ab", DU "ba" turns "ab" into "aa").
// Texts of different lengths, or an empty one, give the identity.
class TCharMap {
 public:
  TCharMap(const TText& from, const TText& to);
  bool identity() const { return identity_; }
  char32_t operator()(char32_t c) const;

 private:
  char32_t ascii_[128];
  std::unordered_map<char32_t, char32_t> others_;
  bool identity_ = true;
};
void ReplaceChars(TText& base, const TCharMap& map);

// A space after the p-th character, only for 0 < p < length.
void InsertSpaceAfter(TText& base, int p);
// Trennen: a space before every capital A-Z (not the first character) whose
// predecessor is not a space.
void SplitBeforeCapitals(TText& base);
// gross: a-z capitalised at the start and after every space.
void CapitaliseWords(TText& base);
// Upper: every a-z capitalised.
void UpperAscii(TText& base);
// Tauschen: the first word, with its space, moves to the end.
void MoveFirstWordToEnd(TText& base);

}  // namespace velkaro
