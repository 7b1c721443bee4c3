#include "engine/NameRules.h"

#include <algorithm>

namespace velkaro {

void DropFirst(TText& base, int n) {
  if (n <= 0) return;
  base.erase(0, std::min<size_t>(static_cast<size_t>(n), base.size()));
}

void DropLast(TText& base, int n) {
  if (n <= 0 || base.empty()) return;
  base.erase(base.size() - std::min<size_t>(static_cast<size_t>(n), base.size()));
}

void CutStartAt(TText& base, const TText& chars) {
  if (chars.empty() || base.empty()) return;
  for (const char32_t c : chars) {
    const size_t at = base.find(c);
    if (at != TText::npos) base.erase(0, at + 1);
  }
}

void CutEndAt(TText& base, const TText& chars) {
  if (chars.empty() || base.empty()) return;
  for (const char32_t c : chars) {
    const size_t at = base.rfind(c);
    if (at != TText::npos) base.erase(at);
  }
}

TCharSet::TCharSet(const TText& chars) : empty_(chars.empty()) {
  for (const char32_t c : chars) {
    if (c < 128)
      ascii_[c] = true;
    else
      others_.push_back(c);
  }
  std::sort(others_.begin(), others_.end());
  others_.erase(std::unique(others_.begin(), others_.end()), others_.end());
}

bool TCharSet::contains(char32_t c) const {
  if (c < 128) return ascii_[c];
  return std::binary_search(others_.begin(), others_.end(), c);
}

void RemoveChars(TText& base, const TCharSet& chars) {
  if (chars.empty() || base.empty()) return;
  std::erase_if(base, [&](char32_t c) { return chars.contains(c); });
  Trim(base);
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
  for (size_t j = from.size(); j-- > 0;) {
    const char32_t target = image(to[j]);
    map[from[j]] = target;
  }
  for (const auto& [c, target] : map) {
    if (c < 128)
      ascii_[c] = target;
    else if (c != target)
      others_.emplace(c, target);
  }
}

char32_t TCharMap::operator()(char32_t c) const {
  if (c < 128) return ascii_[c];
  if (others_.empty()) return c;
  auto it = others_.find(c);
  return it == others_.end() ? c : it->second;
}

void ReplaceChars(TText& base, const TCharMap& map) {
  if (map.identity() || base.empty()) return;
  for (char32_t& c : base) c = map(c);
}

void InsertSpaceAfter(TText& base, int p) {
  if (p > 0 && static_cast<size_t>(p) < base.size()) base.insert(static_cast<size_t>(p), 1, U' ');
}

void SplitBeforeCapitals(TText& base) {
  if (base.size() < 2) return;
  const auto needs = [](char32_t prev, char32_t c) { return IsAsciiUpper(c) && prev != U' '; };
  size_t inserts = 0;
  for (size_t i = 1; i < base.size(); ++i) inserts += needs(base[i - 1], base[i]);
  if (inserts == 0) return;
  // The predecessor of a capital is never a space we inserted, so the count
  // above is exact and the base can be rebuilt in one pass.
  TText out;
  out.reserve(base.size() + inserts);
  out.push_back(base[0]);
  for (size_t i = 1; i < base.size(); ++i) {
    if (needs(base[i - 1], base[i])) out.push_back(U' ');
    out.push_back(base[i]);
  }
  base.swap(out);
}

void CapitaliseWords(TText& base) {
  if (base.empty()) return;
  base[0] = ToUpperAscii(base[0]);
  for (size_t i = 1; i < base.size(); ++i)
    if (base[i - 1] == U' ') base[i] = ToUpperAscii(base[i]);
}

void UpperAscii(TText& base) {
  for (char32_t& c : base) c = ToUpperAscii(c);
}

void MoveFirstWordToEnd(TText& base) {
  if (base.empty()) return;
  const size_t space = base.find(U' ');
  if (space == TText::npos) return;
  TText moved = base.substr(space + 1);
  moved.push_back(U' ');
  moved.append(base, 0, space + 1);
  base.swap(moved);
}

}  // namespace velkaro
