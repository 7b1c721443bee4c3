#include "platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Path.h"

namespace velkaro {

namespace {

// "dir/.name.<random>.tmp": hidden, beside the target, so the rename stays on
// one file system.
std::string temporaryNameFor(const std::string& path, std::mt19937_64& random) {
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return dir + "." + name + "." + suffix + ".tmp";
}

int createTemporary(const std::string& path, std::string& tempPath) {
  // Clock and process id are enough to keep names apart; O_EXCL settles the rest.
  std::mt19937_64 random(static_cast<unsigned long long>(
                             std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<unsigned long long>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = temporaryNameFor(path, random);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

TAtomicWriteStatus WriteFileAtomically(const std::string& path, std::string_view content) {
  if (HoldsNul(path)) return {TAtomicWriteResult::CannotCreate, EINVAL};
  std::string tempPath;
  const int fd = createTemporary(path, tempPath);
  if (fd < 0) return {TAtomicWriteResult::CannotCreate, errno};

  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  TAtomicWriteStatus status;
  if (!writeAll(fd, content) || ::fsync(fd) != 0) status = {TAtomicWriteResult::WriteFailed, errno};
  if (::close(fd) != 0 && status.Result == TAtomicWriteResult::Ok)
    status = {TAtomicWriteResult::WriteFailed, errno};
  if (status.Result == TAtomicWriteResult::Ok && ::rename(tempPath.c_str(), path.c_str()) != 0)
    status = {TAtomicWriteResult::CannotReplace, errno};
  if (status.Result != TAtomicWriteResult::Ok) ::unlink(tempPath.c_str());
  return status;
}

}  // namespace velkaro
