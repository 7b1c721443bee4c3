#pragma once
// The series template: a name pattern in which every run of "#" stands for the
// running number (zeros in front up to the run's length) and every "*" for the
// old name without its extension. The template's own extension, when it has
// one, replaces each file's; "#" and "*" in it stay as they are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

// What InitTemplate proposes for a series. When Error is not empty the start
// number could not be converted: Error holds the text for the message box and
// the series dialog must not open; Template and Start are then meaningless.
struct TTemplateProposal {
  std::string Template;
  int32_t Start = 1;
  std::string Error;
};

// From the first name of the series: the stem with its trailing digits
// (never its first character) turned into "#", and the value of those digits
// as the start number, 1 when there are none. A series without entries is
// asked with an empty name, which gives an empty template and start 1.
TTemplateProposal InitTemplate(std::string_view firstName);

// The new names of the whole series: entry i gets start + i. The sum is
// formed in 64 bits, so a series that starts near the top of the 32-bit range
// counts on instead of wrapping to negative numbers.
std::vector<std::string> ApplyTemplate(std::string_view pattern, int32_t start, const std::vector<std::string>& names);

}  // namespace velkaro
