#include "engine/Text.h"

#include "platform/Path.h"

namespace velkaro {
namespace {

inline bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

// Length of the well-formed sequence at the front of s (1 to 4), or 0 when the
// first byte does not start one. The second byte's range depends on the lead
// byte, which rules out over-long forms, surrogates and codes above U+10FFFF.
size_t SequenceLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (InRange(b0, 0xC2, 0xDF)) {
    len = 2;
  } else if (InRange(b0, 0xE0, 0xEF)) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (InRange(b0, 0xF0, 0xF4)) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < len || !InRange(static_cast<unsigned char>(s[1]), lo, hi)) return 0;
  for (size_t i = 2; i < len; ++i)
    if (!InRange(static_cast<unsigned char>(s[i]), 0x80, 0xBF)) return 0;
  return len;
}

char32_t DecodeSequence(std::string_view s, size_t len) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(s[0]) & kLeadMask[len];
  for (size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

}  // namespace

void AppendDecoded(std::string_view bytes, TText& out) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    const size_t len = SequenceLength(bytes.substr(i));
    if (len == 0) {
      out.push_back(kByteCodeFirst + (b - 0x80));
      ++i;
    } else {
      out.push_back(DecodeSequence(bytes.substr(i), len));
      i += len;
    }
  }
}

TText Decode(std::string_view bytes) {
  TText out;
  AppendDecoded(bytes, out);
  return out;
}

void AppendUtf8(char32_t c, std::string& out) {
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

void AppendEncoded(const TText& text, std::string& out) {
  for (const char32_t c : text) {
    if (IsByteCode(c)) {
      out.push_back(static_cast<char>(c - kByteCodeFirst + 0x80));
    } else {
      AppendUtf8(c, out);
    }
  }
}

std::string Encode(const TText& text) {
  std::string out;
  out.reserve(text.size());
  AppendEncoded(text, out);
  return out;
}

size_t CharCount(std::string_view bytes) {
  size_t count = 0;
  for (size_t i = 0; i < bytes.size(); ++count) {
    const size_t len = SequenceLength(bytes.substr(i));
    i += len == 0 ? 1 : len;
  }
  return count;
}

void Trim(TText& text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  text.erase(end);
  text.erase(0, begin);
}

std::string_view Trim(std::string_view bytes) {
  auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!bytes.empty() && trimmed(bytes.back())) bytes.remove_suffix(1);
  while (!bytes.empty() && trimmed(bytes.front())) bytes.remove_prefix(1);
  return bytes;
}

TNameParts SplitExtension(std::string_view name) {
  // "." and the stops are ASCII, so a byte search never lands inside a character.
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || name.find_first_of(kExtensionStops, dot) != std::string_view::npos)
    return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace velkaro
