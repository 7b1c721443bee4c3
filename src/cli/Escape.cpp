/*
 * Turns names into single fields of an output line and back again. AppendEscaped and WrittenAsIs
 * share one scan, so a name reported as plain is one that is copied in a single go.
 * AppendUnescaped undoes the same four escapes.
 */
#include "cli/Escape.h"

#include <cstdint>

#include "platform/WordBytes.h"

namespace velkaro::cli {

namespace {

bool needsEscape(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; }

// A dry run writes a hundred thousand names: eight bytes are looked at a time.
bool anyNeedsEscape(std::string_view name) {
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    using word_bytes::ByteFlags;
    const std::uint64_t w = word_bytes::Load8(name.data() + i);
    if (ByteFlags(w, '\t') | ByteFlags(w, '\n') | ByteFlags(w, '\r') | ByteFlags(w, '\\')) return true;
  }
  // The last zero to seven bytes are too few for an eight-byte load: a 13-byte name takes one
  // load, then five single bytes.
  for (; i < name.size(); ++i) {
    if (needsEscape(name[i])) return true;
  }
  return false;
}

}  // namespace

bool WrittenAsIs(std::string_view name) { return !anyNeedsEscape(name); }

void AppendEscaped(std::string& out, std::string_view name) {
  // Almost every name is plain; copy it in one go.
  if (!anyNeedsEscape(name)) {
    out.append(name);
    return;
  }
  for (const char c : name) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

bool AppendUnescaped(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Moves on to the byte after the backslash; a text ending in a lone backslash fails here.
    // Whatever was appended before a failure stays in out.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace velkaro::cli
