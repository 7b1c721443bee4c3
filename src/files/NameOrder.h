#pragma once
// The text comparison behind the list's sort order: byte by byte, with only the
// ASCII letters a-z folded to capitals, so umlauts sort by their UTF-8 bytes,
// after every ASCII character.
#include <string_view>

namespace velkaro {

// Negative, zero or positive as a sorts before, with or after b. At the first
// differing byte (after folding) the result is the difference of the folded
// bytes; when one text begins the other, the shorter comes first.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace velkaro
