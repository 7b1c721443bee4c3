#pragma once
// Texts from the Windows world: set files written by the Windows program hold
// their texts in code page 1252. We keep UTF-8 and convert only what is not.
#include <string>
#include <string_view>

namespace velkaro {

// Every byte as its Windows-1252 character, in UTF-8. The five bytes the code
// page leaves unassigned (81, 8D, 8F, 90, 9D) become U+0081 etc., as Windows
// itself converts them.
std::string Cp1252ToUtf8(std::string_view text);

// text itself when it is valid UTF-8, else its conversion from Windows-1252.
std::string Utf8OrCp1252(std::string_view text);

}  // namespace velkaro
