#pragma once
// Where a text enters the program (set file, settings file, an edit of the
// window) it ends at its first NUL byte: no file name can hold one, and a path
// cut short there by the system would name another file.
#include <string>
#include <string_view>

namespace velkaro {

inline std::string UpToNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace velkaro
