#include "platform/ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Path.h"

namespace velkaro {

namespace {

// Closes the descriptor on every way out.
struct TFd {
  int Value;
  ~TFd() {
    if (Value >= 0) ::close(Value);
  }
};

TReadStatus failed(std::string& content, TReadResult result, int error) {
  content.clear();
  return {result, error};
}

}  // namespace

TReadStatus ReadRegularFile(const std::string& path, std::string& content, std::size_t maxBytes, bool followLinks) {
  content.clear();
  if (HoldsNul(path)) return {TReadResult::CannotOpen, EINVAL};
  // Non-blocking, so a FIFO in the file's place cannot hang the caller.
  const TFd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW))};
  if (fd.Value < 0) {
    const int error = errno;
    return failed(content, error == ENOENT || error == ENOTDIR ? TReadResult::Missing : TReadResult::CannotOpen,
                  error);
  }
  struct stat st;
  if (::fstat(fd.Value, &st) != 0) return failed(content, TReadResult::CannotOpen, errno);
  if (!S_ISREG(st.st_mode)) return failed(content, TReadResult::CannotOpen, 0);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return failed(content, TReadResult::TooLarge, 0);
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Value, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(content, TReadResult::ReadFailed, errno);
    }
    // A file that grows while it is read is held to the bound as well.
    if (static_cast<std::size_t>(n) > maxBytes - content.size()) return failed(content, TReadResult::TooLarge, 0);
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace velkaro
