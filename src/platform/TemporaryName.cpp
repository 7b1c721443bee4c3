#include "platform/TemporaryName.h"

#include <cstdio>
#include <limits>
#include <unistd.h>

#include "platform/Path.h"

namespace velkaro {

namespace {

// Reads lower-case hex digits up to `stop`; false when there are none, others,
// or too many for the value.
bool ReadHex(std::string_view& text, char stop, unsigned long long& value) {
  value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != stop; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0 || i >= 15) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (i == 0) return false;
  text.remove_prefix(i);
  return true;
}

}  // namespace

std::string TemporaryName(std::string_view oldName, unsigned counter, bool withOldName) {
  char unique[40];
  std::snprintf(unique, sizeof unique, "%llx.%x", static_cast<unsigned long long>(::getpid()), counter);
  std::string name(kTemporaryMarker);
  name += unique;
  if (withOldName) {
    name += '~';
    name += oldName;
  }
  return name;
}

TTemporaryName ReadTemporaryName(std::string_view name) {
  TTemporaryName result;
  if (!name.starts_with(kTemporaryMarker)) return result;
  name.remove_prefix(kTemporaryMarker.size());
  unsigned long long process = 0, counter = 0;
  if (!ReadHex(name, '.', process) || name.empty()) return result;
  name.remove_prefix(1);
  if (!ReadHex(name, '~', counter)) return result;
  if (process == 0 || process > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) return result;
  if (!name.empty()) {
    name.remove_prefix(1);  // the '~'
    // An old name is one plain folder entry; anything else was never ours.
    if (!IsEntryName(name)) return result;
    result.OldName = name;
  }
  result.Ours = true;
  result.Process = static_cast<pid_t>(process);
  return result;
}

}  // namespace velkaro
