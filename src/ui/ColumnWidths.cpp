/*
 * Shares a list's width among its columns by trying three layouts in turn: everything wanted fits,
 * only the last column shrinks, or all shrink towards their minimum widths.
 */
#include "ui/ColumnWidths.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace velkaro {

namespace {

int sum(const std::vector<int>& v, std::size_t count) {
  return std::accumulate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count), 0);
}

}  // namespace

std::vector<int> AutoColumnWidths(const std::vector<int>& wanted, const std::vector<int>& least, int room) {
  const std::size_t n = std::min(wanted.size(), least.size());
  std::vector<int> widths(n);
  if (n == 0) return widths;
  std::vector<int> want(n);
  for (std::size_t i = 0; i < n; ++i) want[i] = std::max(wanted[i], least[i]);
  const std::size_t last = n - 1;

  if (sum(want, n) <= room) {
    const int spare = room - sum(want, n);
    const int share = spare / static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) widths[i] = want[i] + share;
    // The division's remainder goes to the last column: 100 spare over three columns gives 33 each
    // and 1 more here.
    widths[last] += spare - share * static_cast<int>(n);
    return widths;
  }
  if (sum(want, last) + least[last] <= room) {
    widths = want;
    widths[last] = room - sum(want, last);
    return widths;
  }
  widths = std::vector<int>(least.begin(), least.begin() + static_cast<std::ptrdiff_t>(n));
  const int shared = room - least[last];
  if (last == 0 || shared <= sum(least, last)) return widths;
  // Shared beyond the captions; what rounding leaves over goes to the last.
  const std::int64_t beyond = shared - sum(least, last);
  // Never zero here: the wanted widths before the last exceed shared, and shared exceeds their
  // minimums.
  const std::int64_t wantedBeyond = sum(want, last) - sum(least, last);
  // With want 100 and 200, every minimum 50 and room 200, beyond is 50 and wantedBeyond 200: the
  // columns get 62 and 87, and the last takes 51. The 64-bit product keeps wide columns from
  // overflowing.
  for (std::size_t i = 0; i < last; ++i)
    widths[i] = least[i] + static_cast<int>((want[i] - least[i]) * beyond / wantedBeyond);
  widths[last] += room - sum(widths, n);
  return widths;
}

}  // namespace velkaro
