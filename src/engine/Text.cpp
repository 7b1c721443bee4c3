#include "engine/Text.h"

#include "platform/Path.h"
#include "platform/Utf8.h"

namespace velkaro {

bool AppendDecoded(std::string_view bytes, TText& out) {
  // At most one character per byte: sized once, written in place, cut to what was written.
  const size_t start = out.size();
  out.resize(start + bytes.size());
  char32_t* const first = out.data();
  char32_t* to = first + start;
  bool stray = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      *to++ = b;
      ++i;
      continue;
    }
    const size_t len = Utf8SequenceLength(bytes.substr(i));
    if (len == 0) {
      *to++ = kByteCodeFirst + (b - 0x80);
      stray = true;
      ++i;
    } else {
      *to++ = DecodeUtf8Sequence(bytes.substr(i), len);
      i += len;
    }
  }
  out.resize(static_cast<size_t>(to - first));
  return stray;
}

TText Decode(std::string_view bytes) {
  TText out;
  AppendDecoded(bytes, out);
  return out;
}

void AppendEncoded(const TText& text, std::string& out) {
  for (const char32_t c : text) {
    // Tested first, so 0xDCFF becomes the one byte 0xFF again instead of going through AppendUtf8.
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
    const size_t len = Utf8SequenceLength(bytes.substr(i));
    i += len == 0 ? 1 : len;
  }
  return count;
}

void RegroupStrayBytes(TText& text) {
  size_t run = 0;
  while (run + 1 < text.size() && !(IsByteCode(text[run]) && IsByteCode(text[run + 1]))) ++run;
  if (run + 1 >= text.size()) return;
  // A valid character is whole by itself, and no sequence takes in an ASCII
  // byte or another character's lead byte: what stands before the first run
  // of stray bytes stays, and decoding from there gives the rest.
  std::string tail;
  AppendEncoded(TText(text, run), tail);
  text.erase(run);
  AppendDecoded(tail, text);
}

void Trim(TText& text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  // The tail goes first: erasing the front would shift the position end refers to.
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
  // Both views share name's bytes and must not outlive them.
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace velkaro
