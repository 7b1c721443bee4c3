#pragma once
// Names on the output lines: byte for byte, except the few bytes that would
// break a line apart, which get C-style escapes so every line parses.
#include <string>
#include <string_view>

namespace velkaro::cli {

// Appends name to out with TAB, line feed, carriage return and backslash
// written as \t, \n, \r and \\; every other byte as it is.
void AppendEscaped(std::string& out, std::string_view name);
// Takes the escapes of AppendEscaped back, appending to out; false for a
// backslash followed by anything else, or by nothing.
bool AppendUnescaped(std::string& out, std::string_view text);
// Whether AppendEscaped would copy name as it is.
bool WrittenAsIs(std::string_view name);

}  // namespace velkaro::cli
