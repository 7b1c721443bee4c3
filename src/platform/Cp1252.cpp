#include "platform/Cp1252.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace velkaro {

namespace {

// Code points of the bytes 80..9F; the rest of the upper half is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of a code, or -1 when the code page has none.
int cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    AppendUtf8(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b}, out);
  }
  return out;
}

std::string Utf8OrCp1252(std::string_view text) {
  return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

std::string Cp1252OrUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  bool changed = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) return std::string(utf8);  // not UTF-8: stored as it stands
    const int byte = cp1252Byte(DecodeUtf8Sequence(utf8.substr(i), length));
    if (byte < 0) return std::string(utf8);
    changed = changed || length > 1;
    out.push_back(static_cast<char>(byte));
    i += length;
  }
  if (changed && IsValidUtf8(out)) return std::string(utf8);
  return out;
}

}  // namespace velkaro
