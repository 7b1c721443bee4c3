#include "files/NameOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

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
// start (IMG_0000...), and where the rest of the key lies.
struct TSortItem {
  std::uint64_t head;
  std::uint64_t next;
  std::uint32_t offset;
  std::uint32_t length;
  std::uint32_t row;
};

std::uint64_t BigEndianAt(const std::string& folded, std::size_t offset, std::size_t length, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = at; i < at + 8; ++i)
    v = (v << 8) | (i < length ? static_cast<unsigned char>(folded[offset + i]) : 0u);
  return v;
}

class TOrder {
 public:
  TOrder(const std::string& folded, std::span<const std::string_view> names) : folded_(folded), names_(names) {}

  bool operator()(const TSortItem& a, const TSortItem& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    return Tail(a, b) < 0;
  }

 private:
  // Past the packed bytes; the zero padding is no byte of a name, so equal
  // packs mean both keys are that long or equally shorter.
  int Tail(const TSortItem& a, const TSortItem& b) const {
    const std::uint32_t common = std::min(a.length, b.length);
    if (common > 16) {
      if (const int c = std::memcmp(folded_.data() + a.offset + 16, folded_.data() + b.offset + 16, common - 16))
        return c;
    }
    if (a.length != b.length) return a.length < b.length ? -1 : 1;
    const std::string_view x = names_[a.row], y = names_[b.row];
    if (const int c = CompareNames(x, y)) return c;
    return x.compare(y);
  }

  const std::string& folded_;
  std::span<const std::string_view> names_;
};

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
  const std::size_t n = keys.size();
  std::size_t total = 0;
  for (const std::string_view k : keys) total += k.size();
  std::string folded;
  folded.reserve(total);
  std::vector<TSortItem> items(n);
  for (std::size_t row = 0; row < n; ++row) {
    const std::size_t offset = folded.size();
    AppendFolded(keys[row], folded);
    const std::size_t length = keys[row].size();
    items[row] = {BigEndianAt(folded, offset, length, 0), BigEndianAt(folded, offset, length, 8),
                  static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length),
                  static_cast<std::uint32_t>(row)};
  }
  const TOrder before(folded, names);
  if (ascending) {
    std::sort(items.begin(), items.end(), before);
  } else {
    std::sort(items.begin(), items.end(), [&](const TSortItem& a, const TSortItem& b) { return before(b, a); });
  }
  std::vector<std::uint32_t> rows(n);
  for (std::size_t i = 0; i < n; ++i) rows[i] = items[i].row;
  return rows;
}

}  // namespace velkaro
