#include "files/FileErrorText.h"

#include <cerrno>

#include "platform/SystemError.h"

namespace velkaro {

std::string FileErrorText(const std::string& source, const std::string& target, int errorCode) {
  return source + " -> \r\r" + target + "\r\r" + SystemErrorText(errorCode);
}

std::string FileErrorText(const std::string& source, const std::string& target) {
  const int errorCode = errno;
  return FileErrorText(source, target, errorCode);
}

}  // namespace velkaro
