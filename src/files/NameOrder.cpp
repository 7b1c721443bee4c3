#include "files/NameOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace velkaro {

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto c = static_cast<unsigned char>(i);
    table[i] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
  }
  return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

// One row to sort: the first sixteen bytes of its folded key as two big-endian
// numbers, which settle nearly every comparison even when names share a long
// start (IMG_0000...). The zero padding is no byte of a name, so equal packs
// mean both keys are that long or equally shorter.
using TSortItem = TNameSorter::TItem;

// Eight bytes from at (zeros past the end), a-z folded to capitals, in an
// order where comparing the numbers compares the bytes.
std::uint64_t FoldedPack(std::string_view key, std::size_t at) {
  std::uint64_t x = 0;
  if (at < key.size()) std::memcpy(&x, key.data() + at, std::min<std::size_t>(8, key.size() - at));
  // Eight bytes at once: the high bit of each marks an ASCII a-z, and
  // clearing bit 5 there makes it a capital.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
  const std::uint64_t low = x & kLow7;
  const std::uint64_t atLeastA = low + 0x1F1F1F1F1F1F1F1Full;  // high bit: byte >= 'a'
  const std::uint64_t aboveZ = low + 0x0505050505050505ull;    // high bit: byte > 'z'
  const std::uint64_t lower = atLeastA & ~aboveZ & ~x & kHigh;
  x &= ~(lower >> 2);
  if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  return x;
}

class TOrder {
 public:
  TOrder(std::span<const std::string_view> keys, std::span<const std::string_view> names)
      : keys_(keys), names_(names) {}

  bool operator()(const TSortItem& a, const TSortItem& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    return Tail(a.row, b.row) < 0;
  }

 private:
  int Tail(std::uint32_t a, std::uint32_t b) const {
    const std::string_view x = keys_[a], y = keys_[b];
    if (const int c = CompareNames(x.substr(std::min<std::size_t>(16, x.size())), y.substr(std::min<std::size_t>(16, y.size()))))
      return c;
    const std::string_view p = names_[a], q = names_[b];
    if (const int c = CompareNames(p, q)) return c;
    return p.compare(q);
  }

  std::span<const std::string_view> keys_;
  std::span<const std::string_view> names_;
};

bool SamePacks(const TSortItem& a, const TSortItem& b) { return a.head == b.head && a.next == b.next; }

// A radix sort on the sixteen packed bytes, least significant first, each
// pass stable; a byte that all rows share (names of one camera share their
// first bytes) costs no pass. Rows whose packs are equal are then put in order
// by the whole comparison. Past a few thousand rows this beats comparing.
void SortItems(std::vector<TSortItem>& items, std::vector<TSortItem>& other, const TOrder& before) {
  constexpr std::size_t kDirect = 2048;
  const std::size_t n = items.size();
  if (n <= kDirect) return std::sort(items.begin(), items.end(), before);
  const auto byteOf = [](const TSortItem& item, int pos) {
    const std::uint64_t word = pos < 8 ? item.head : item.next;
    return static_cast<std::size_t>((word >> (8 * (7 - pos % 8))) & 0xFF);
  };
  std::vector<std::array<std::uint32_t, 256>> counts(16);
  for (const TSortItem& item : items)
    for (int pos = 0; pos < 16; ++pos) ++counts[static_cast<std::size_t>(pos)][byteOf(item, pos)];
  other.resize(n);
  for (int pos = 15; pos >= 0; --pos) {
    std::array<std::uint32_t, 256>& count = counts[static_cast<std::size_t>(pos)];
    if (count[byteOf(items[0], pos)] == n) continue;
    std::uint32_t sum = 0;
    for (std::uint32_t& c : count) sum += std::exchange(c, sum);
    for (const TSortItem& item : items) other[count[byteOf(item, pos)]++] = item;
    items.swap(other);
  }
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && SamePacks(items[i], items[j])) ++j;
    if (j - i > 1) std::sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j), before);
    i = j;
  }
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = kFold[static_cast<unsigned char>(a[i])];
    const int y = kFold[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  // Names are far shorter than INT_MAX, so the difference fits.
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

void AppendFolded(std::string_view name, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + name.size());
  char* to = out.data() + at;
  for (const char c : name) *to++ = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

std::vector<std::uint32_t> SortedRows(std::span<const std::string_view> keys, std::span<const std::string_view> names,
                                      bool ascending) {
  TNameSorter sorter;
  return sorter.Sort(keys, names, ascending);
}

const std::vector<std::uint32_t>& TNameSorter::Sort(std::span<const std::string_view> keys,
                                                     std::span<const std::string_view> names, bool ascending) {
  const std::size_t n = keys.size();
  items_.resize(n);
  for (std::size_t row = 0; row < n; ++row)
    items_[row] = {FoldedPack(keys[row], 0), FoldedPack(keys[row], 8), static_cast<std::uint32_t>(row)};
  SortItems(items_, other_, TOrder(keys, names));
  // The order is strict and total, so descending is ascending backwards.
  rows_.resize(n);
  for (std::size_t i = 0; i < n; ++i) rows_[ascending ? i : n - 1 - i] = items_[i].row;
  return rows_;
}

void TNameSorter::Release() {
  std::vector<TItem>().swap(items_);
  std::vector<TItem>().swap(other_);
  std::vector<std::uint32_t>().swap(rows_);
}

}  // namespace velkaro
