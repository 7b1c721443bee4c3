/*
 * Puts a path into an error text; only the first "%s" is replaced.
 */
#include "persist/PersistError.h"

namespace velkaro {

std::string FormatPersistText(const char* text, const std::string& path) {
  std::string out = text;
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, path);
  return out;
}

}  // namespace velkaro
