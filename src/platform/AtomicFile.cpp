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

// The file path names once symbolic links are followed to their end (the last
// may point to nothing yet): that file is the one to replace, and its folder
// takes the temporary file. A loop of links leaves path as it is.
std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[4096];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<size_t>(n) == sizeof buffer) return current;
    const std::string link(buffer, static_cast<size_t>(n));
    const auto slash = current.rfind('/');
    current = link.front() == '/' || slash == std::string::npos ? link : current.substr(0, slash + 1) + link;
  }
  return path;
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

// Truncates the file and writes it anew: the one way left when its folder
// takes no temporary file. A failure here can leave the file short.
TAtomicWriteStatus writeInPlace(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return {TAtomicWriteResult::CannotCreate, errno};
  TAtomicWriteStatus status;
  if (!writeAll(fd, content) || ::fsync(fd) != 0) status = {TAtomicWriteResult::WriteFailed, errno};
  if (::close(fd) != 0 && status.Result == TAtomicWriteResult::Ok) status = {TAtomicWriteResult::WriteFailed, errno};
  return status;
}

// The new name lives in the folder: only once the folder is on disk does a
// crash leave the new file under it (the undo journal relies on that). A
// folder that cannot be synced leaves the file written all the same.
void syncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

TAtomicWriteStatus WriteFileAtomically(const std::string& path, std::string_view content) {
  if (HoldsNul(path)) return {TAtomicWriteResult::CannotCreate, EINVAL};
  const std::string target = followLinks(path);
  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A write-protected file stays as it is, as opening it for writing would
  // fail; root passes access(), so the mode bits are asked as well.
  if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return {TAtomicWriteResult::CannotCreate, EACCES};

  std::string tempPath;
  const int fd = createTemporary(target, tempPath);
  if (fd < 0) {
    const int error = errno;
    if (replacing && (error == EACCES || error == EPERM)) return writeInPlace(target, content);
    return {TAtomicWriteResult::CannotCreate, error};
  }
  if (replacing) ::fchmod(fd, old.st_mode & 07777);

  TAtomicWriteStatus status;
  if (!writeAll(fd, content) || ::fsync(fd) != 0) status = {TAtomicWriteResult::WriteFailed, errno};
  if (::close(fd) != 0 && status.Result == TAtomicWriteResult::Ok)
    status = {TAtomicWriteResult::WriteFailed, errno};
  if (status.Result == TAtomicWriteResult::Ok && ::rename(tempPath.c_str(), target.c_str()) != 0)
    status = {TAtomicWriteResult::CannotReplace, errno};
  if (status.Result != TAtomicWriteResult::Ok) {
    ::unlink(tempPath.c_str());
    return status;
  }
  syncFolderOf(target);
  return status;
}

}  // namespace velkaro
