/*
 * Steps through the text one sequence at a time, failing at the first malformed one; empty text is
 * valid.
 */
#include "platform/Utf8.h"

namespace velkaro {

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace velkaro
