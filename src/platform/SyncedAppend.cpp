/*
 * Writes the bytes at the end of the file in as many pieces as write takes, then syncs once if
 * none failed.
 */
#include "platform/SyncedAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velkaro {

int AppendAndSync(const std::string& path, std::string_view bytes) {
  // Without O_CREAT a missing file is reported as ENOENT, not created.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno; EIO ends the loop instead of retrying forever.
    if (written <= 0) error = written < 0 ? errno : EIO;
    else bytes.remove_prefix(std::size_t(written));
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  return error;
}

}  // namespace velkaro
