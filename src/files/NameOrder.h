#pragma once
// The text comparison behind the list's sort order: byte by byte, with only the
// ASCII letters a-z folded to capitals, so umlauts sort by their UTF-8 bytes,
// after every ASCII character.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

// Negative, zero or positive as a sorts before, with or after b. At the first
// differing byte (after folding) the result is the difference of the folded
// bytes; when one text begins the other, the shorter comes first.
int CompareNames(std::string_view a, std::string_view b);

// Appends name with a-z folded to capitals: comparing two folded texts byte
// by byte (memcmp, then the shorter first) is CompareNames.
void AppendFolded(std::string_view name, std::string& out);

// The rows 0..n-1 in list order: by keys[row] after CompareNames, ascending or
// descending. Ties go by names[row], folded and then byte for byte, which no
// two files of a folder share; so the order never depends on what it was
// before. names may be keys itself.
std::vector<std::uint32_t> SortedRows(std::span<const std::string_view> keys, std::span<const std::string_view> names,
                                      bool ascending);

// The same with its working memory kept from one sort to the next, so that a
// list re-sorted or listed again does not take a million rows' worth of fresh
// memory from the system each time.
class TNameSorter {
 public:
  const std::vector<std::uint32_t>& Sort(std::span<const std::string_view> keys,
                                         std::span<const std::string_view> names, bool ascending);
  // Gives the working memory back; the next sort takes it anew.
  void Release();
  struct TItem {
    std::uint64_t head;
    std::uint64_t next;
    std::uint32_t row;
  };

 private:
  std::vector<TItem> items_, other_;
  std::vector<std::uint32_t> rows_;
};

}  // namespace velkaro
