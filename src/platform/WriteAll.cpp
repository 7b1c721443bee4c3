/*
 * Calls write() until nothing is left; empty bytes make no call.
 */
#include "platform/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace velkaro {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero sets no errno; EIO keeps the loop from spinning.
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes.remove_prefix(std::size_t(written));
  }
  return 0;
}

}  // namespace velkaro
