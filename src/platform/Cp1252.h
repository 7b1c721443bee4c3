#pragma once
// Texts from and for the Windows world: set files written by the Windows
// program hold their texts in code page 1252. We keep UTF-8 inside and convert
// at the file's edge.
#include <string>
#include <string_view>

namespace velkaro {

// Every byte as its Windows-1252 character, in UTF-8. The five bytes the code
// page leaves unassigned (81, 8D, 8F, 90, 9D) become U+0081 etc., as Windows
// itself converts them.
std::string Cp1252ToUtf8(std::string_view text);

// text itself when it is valid UTF-8, else its conversion from Windows-1252.
std::string Utf8OrCp1252(std::string_view text);

// The bytes a text is stored as so that both programs read it back as it is:
// Windows-1252 when every character of the UTF-8 text has a form there (the
// five unassigned bytes included, as Cp1252ToUtf8 reads them), else the UTF-8
// text itself. Also UTF-8 when the Windows-1252 bytes would themselves read
// as valid UTF-8 ("Ã¤" would come back as "ä"): Utf8OrCp1252 of the result
// is always the text.
std::string Cp1252OrUtf8(std::string_view utf8);

}  // namespace velkaro
