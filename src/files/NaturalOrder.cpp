#include "files/NaturalOrder.h"

#include <algorithm>
#include <numeric>

#include "files/NameOrder.h"

namespace velkaro {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// Where the run of digits at i ends.
std::size_t DigitsEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

}  // namespace

int CompareNamesNatural(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t endA = DigitsEnd(a, i), endB = DigitsEnd(b, j);
      std::size_t startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == '0') ++startA;
      while (startB + 1 < endB && b[startB] == '0') ++startB;
      // Without leading zeros, the longer number is the larger; of equal
      // length, the first differing digit decides.
      const std::size_t lengthA = endA - startA, lengthB = endB - startB;
      if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
      const int c = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
      if (c != 0) return c;
      i = endA;
      j = endB;
      continue;
    }
    const int x = Folded(a[i]), y = Folded(b[j]);
    if (x != y) return x - y;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return CompareNames(a, b);
}

std::vector<std::uint32_t> NaturalSortedRows(std::span<const std::string_view> keys,
                                             std::span<const std::string_view> names, bool ascending) {
  std::vector<std::uint32_t> rows(keys.size());
  std::iota(rows.begin(), rows.end(), 0u);
  std::sort(rows.begin(), rows.end(), [&](std::uint32_t x, std::uint32_t y) {
    if (const int c = CompareNamesNatural(keys[x], keys[y]); c != 0) return c < 0;
    // Ties as SortedRows breaks them: by name, folded then byte for byte.
    if (const int c = CompareNames(names[x], names[y]); c != 0) return c < 0;
    return names[x] < names[y];
  });
  // The order is strict and total, so descending is ascending backwards, as in SortedRows.
  if (!ascending) std::reverse(rows.begin(), rows.end());
  return rows;
}

}  // namespace velkaro
