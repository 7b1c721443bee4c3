#include "cli/Escape.h"

#include <algorithm>

namespace velkaro::cli {

namespace {

bool needsEscape(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; }

}  // namespace

void AppendEscaped(std::string& out, std::string_view name) {
  // Almost every name is plain; copy it in one go.
  if (std::none_of(name.begin(), name.end(), needsEscape)) {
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
