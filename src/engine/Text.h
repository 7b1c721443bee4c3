#pragma once
// The character model for file names. A name is a byte string; a valid UTF-8
// sequence is one character, and any byte that is not part of one counts as a
// character of its own. Such a byte is held as a code in U+DC80..U+DCFF (a
// lone surrogate, which no valid sequence decodes to), so decoding and encoding
// give back the very bytes, and no rule ever splits a character.
#include <string>
#include <string_view>

namespace velkaro {

// A name decoded into characters.
using TText = std::u32string;

// The code that stands for a byte outside any valid sequence.
inline constexpr char32_t kByteCodeFirst = 0xDC80;
inline constexpr char32_t kByteCodeLast = 0xDCFF;
inline constexpr bool IsByteCode(char32_t c) { return c >= kByteCodeFirst && c <= kByteCodeLast; }

// Appends the characters of bytes to out; returns whether any byte stood
// outside a valid sequence.
bool AppendDecoded(std::string_view bytes, TText& out);
TText Decode(std::string_view bytes);
// Appends the bytes of text to out; Encode(Decode(s)) == s for every s.
void AppendEncoded(const TText& text, std::string& out);
std::string Encode(const TText& text);
size_t CharCount(std::string_view bytes);
// Reads the text's characters again from its bytes as they now stand: stray
// bytes that a rule brought side by side may form a valid sequence, which is
// one character from then on. Only a run of stray bytes can join that way, so
// a text without two of them side by side is left as it is.
void RegroupStrayBytes(TText& text);

// Trimming drops every character of code 32 or below at both ends. Those are
// all single bytes, so the byte form can never cut into a character either.
inline constexpr bool IsTrimmed(char32_t c) { return c <= 32; }
void Trim(TText& text);
std::string_view Trim(std::string_view bytes);

// A name split at its last "." into base and extension (dot included). The
// extension is empty without a dot or when a separator of kExtensionStops
// stands after the last dot; ".htaccess" is all extension.
struct TNameParts {
  std::string_view Base;
  std::string_view Extension;
};
TNameParts SplitExtension(std::string_view name);

// Case changes know only the ASCII letters; umlauts are never changed.
inline constexpr bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
inline constexpr bool IsAsciiUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
inline constexpr char32_t ToUpperAscii(char32_t c) { return IsAsciiLower(c) ? c - 32 : c; }

// Case fold for comparing names without regard to case, for every cased
// letter of Unicode: simple one-to-one folding (ICU's), independent of the
// process locale. Characters without case, and stray bytes, come back unchanged.
char32_t FoldCase(char32_t c);
void FoldCase(TText& text);

}  // namespace velkaro
