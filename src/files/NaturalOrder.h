#pragma once
// "natürliche Reihenfolge": the list's order with runs of digits compared as
// numbers, so "Foto 2" comes before "Foto 10"; everything else compares as
// CompareNames does.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velkaro {

// Negative, zero or positive as a sorts before, with or after b. Two runs of
// the digits 0-9 compare by their value; equal values ("007", "7") go on to
// what follows. Names equal that way compare by CompareNames, so only equal
// names are equal.
int CompareNamesNatural(std::string_view a, std::string_view b);

// SortedRows of NameOrder.h in natural order: by keys, ties by names.
std::vector<std::uint32_t> NaturalSortedRows(std::span<const std::string_view> keys,
                                             std::span<const std::string_view> names, bool ascending);

}  // namespace velkaro
