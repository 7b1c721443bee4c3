#pragma once
// The one UTF-8 codec of the program. How a file name splits into characters
// (engine/Text) and whether a set-file text is read as UTF-8 or as Windows-1252
// (platform/Cp1252) must agree, so both ask here. Strict UTF-8: no overlong
// forms, no surrogates, nothing above U+10FFFF. The small steps are inline:
// the name pipeline runs them for every byte of every name.
#include <cstddef>
#include <string>
#include <string_view>

namespace velkaro {

// Length of the well-formed sequence at the front of bytes (1 to 4), or 0 when
// none starts there (also for empty bytes). The second byte's range depends on
// the lead byte, which rules out the overlong forms, the surrogates and the
// codes above U+10FFFF.
inline std::size_t Utf8SequenceLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

// The code of the sequence at the front of bytes, whose length
// Utf8SequenceLength gave (not 0).
inline char32_t DecodeUtf8Sequence(std::string_view bytes, std::size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(bytes[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  return c;
}

// Appends the UTF-8 form of one code below U+200000. A surrogate code gets its
// three-byte pattern, which no valid text contains (the engine's byte codes
// rely on that).
inline void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Whether the whole text is a series of well-formed sequences.
bool IsValidUtf8(std::string_view text);

}  // namespace velkaro
