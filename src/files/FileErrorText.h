#pragma once
// The text a failed rename or move reports: source, " -> ", two carriage
// returns, target, two carriage returns, the system's message. No line feed:
// the error dialog shows it as it stands.
#include <string>
#include <string_view>

namespace velkaro {

std::string FileErrorText(const std::string& source, const std::string& target, int errorCode);
// The same layout with a reason of our own in place of the system's message.
std::string FileErrorText(const std::string& source, const std::string& target, std::string_view reason);

}  // namespace velkaro
