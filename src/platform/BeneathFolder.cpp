#include "platform/BeneathFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "platform/Path.h"

namespace velkaro {

TOwnedFd::~TOwnedFd() {
  if (fd_ >= 0) ::close(fd_);
}

TOwnedFd& TOwnedFd::operator=(TOwnedFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
int KernelOpenBeneath(int folder, const char* relative) {
  open_how how;
  std::memset(&how, 0, sizeof how);
  // No O_NOFOLLOW: it would turn a last element that is a link into ENOTDIR,
  // where RESOLVE_NO_SYMLINKS says ELOOP for every element alike.
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, folder, relative, &how, sizeof how));
}
#else
int KernelOpenBeneath(int, const char*) {
  errno = ENOSYS;
  return -1;
}
#endif

// The kernel answers ENOSYS where openat2 is missing, and a sandbox may
// refuse it with EPERM; it is tried on the working folder once.
bool ProbeKernel() {
  const int fd = KernelOpenBeneath(AT_FDCWD, ".");
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

bool KernelResolvesBeneath() {
  static const bool resolves = ProbeKernel();
  return resolves;
}

TOwnedFd OpenFolderBeneathByElements(int folder, std::string_view relative) {
  TOwnedFd current;
  int at = folder;
  std::string element;
  while (!relative.empty()) {
    const std::size_t cut = relative.find(kPathDelimiter);
    element.assign(relative.substr(0, cut));
    relative = cut == std::string_view::npos ? std::string_view{} : relative.substr(cut + 1);
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      errno = EXDEV;
      return {};
    }
    const int fd = ::openat(at, element.c_str(), kFolderFlags);
    if (fd < 0) {
      // O_PATH | O_NOFOLLOW opens a link itself, which O_DIRECTORY refuses
      // as not a folder: say it was a link.
      const int error = errno;
      struct stat st;
      errno = error == ENOTDIR && ::fstatat(at, element.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                  ? ELOOP
                  : error;
      return {};
    }
    current = TOwnedFd(fd);
    at = fd;
  }
  if (current.Fd() < 0) current = TOwnedFd(::openat(folder, ".", kFolderFlags));
  return current;
}

TOwnedFd OpenFolderBeneath(int folder, std::string_view relative) {
  if (!KernelResolvesBeneath()) return OpenFolderBeneathByElements(folder, relative);
  const std::string path(relative);
  return TOwnedFd(KernelOpenBeneath(folder, path.c_str()));
}

}  // namespace velkaro
