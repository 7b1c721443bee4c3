#pragma once
// Folders below an open folder, reached without following a symbolic link
// and without climbing above it: a link inside the chosen folder may point
// anywhere, so a path that passes through one is not inside the folder, how
// ever its text reads.
#include <string_view>

namespace velkaro {

// An open folder descriptor (O_PATH) that closes itself; -1 when empty.
class TOwnedFd {
 public:
  TOwnedFd() = default;
  explicit TOwnedFd(int fd) : fd_(fd) {}
  ~TOwnedFd();
  TOwnedFd(TOwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TOwnedFd& operator=(TOwnedFd&& other) noexcept;
  TOwnedFd(const TOwnedFd&) = delete;
  TOwnedFd& operator=(const TOwnedFd&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens `relative` (delimiters between its elements, none needed at either
// end) as a folder below `folder`: every element must be a real folder, not
// a link, and none may be "..". Returns the descriptor, or an empty one with
// errno: ELOOP for a link on the way, EXDEV for a climb, else the system's.
// An empty `relative` is not asked for: the caller has the folder already.
TOwnedFd OpenFolderBeneath(int folder, std::string_view relative);

// Whether the kernel resolves below a folder itself (openat2 with
// RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS); without it, OpenFolderBeneath walks
// element by element with O_NOFOLLOW. Asked once.
bool KernelResolvesBeneath();

// For tests: walk element by element even where the kernel could do it.
TOwnedFd OpenFolderBeneathByElements(int folder, std::string_view relative);

}  // namespace velkaro
