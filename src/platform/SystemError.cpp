#include "platform/SystemError.h"

#include <cstring>

namespace velkaro {

namespace {

// strerror_r comes in two flavours; overloads pick whichever the C library has.
[[maybe_unused]] const char* MessageOf(int result, const char* buffer) {
  return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* MessageOf(const char* result, const char*) { return result; }

}  // namespace

std::string SystemErrorText(int errorCode) {
  char buffer[512] = {};
  const char* message = MessageOf(::strerror_r(errorCode, buffer, sizeof buffer), buffer);
  if (message && *message) return message;
  return "Unbekannter Systemfehler " + std::to_string(errorCode);
}

}  // namespace velkaro
