#include "cli/Escape.h"

#include <cstdint>
#include <cstring>

namespace velkaro::cli {

namespace {

bool needsEscape(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; }

// Whether any byte of w is b: a byte of w ^ b...b is zero exactly there.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;
std::uint64_t holds(std::uint64_t w, unsigned char b) {
  const std::uint64_t x = w ^ (kOnes * b);
  return (x - kOnes) & ~x & kHighs;
}

// A dry run writes a hundred thousand names: eight bytes are looked at a time.
bool anyNeedsEscape(std::string_view name) {
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, name.data() + i, 8);
    if (holds(w, '\t') | holds(w, '\n') | holds(w, '\r') | holds(w, '\\')) return true;
  }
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

}  // namespace velkaro::cli
