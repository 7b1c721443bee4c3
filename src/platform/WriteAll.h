#pragma once
// Writing a whole run of bytes to an open file: write() may take fewer than
// it was given, and a signal may interrupt it.
#include <string_view>

namespace velkaro {

// 0 or the errno of the failing call.
int WriteAll(int fd, std::string_view bytes);

}  // namespace velkaro
