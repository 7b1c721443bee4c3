#pragma once
// Names on the output lines: byte for byte, except the few bytes that would
// break a line apart, which get C-style escapes so every line parses.
#include <string>
#include <string_view>

namespace velkaro::cli {

// Appends name to out with TAB, line feed, carriage return and backslash
// written as \t, \n, \r and \\; every other byte as it is.
void AppendEscaped(std::string& out, std::string_view name);
// Whether AppendEscaped would copy name as it is.
bool WrittenAsIs(std::string_view name);

}  // namespace velkaro::cli
