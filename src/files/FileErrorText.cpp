/*
 * Both forms share one layout: the error-code form only fetches the system's text and passes it to
 * the form taking a reason.
 */
#include "files/FileErrorText.h"

#include "platform/SystemError.h"

namespace velkaro {

std::string FileErrorText(const std::string& source, const std::string& target, int errorCode) {
  return FileErrorText(source, target, SystemErrorText(errorCode));
}

std::string FileErrorText(const std::string& source, const std::string& target, std::string_view reason) {
  return source + " -> \r\r" + target + "\r\r" + std::string(reason);
}

}  // namespace velkaro
