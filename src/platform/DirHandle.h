#pragma once
// An open directory stream, and an open folder descriptor for the *at calls,
// each closing itself on every way out.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace velkaro {

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

// Empty when the folder cannot be opened; errno tells why.
inline TDirHandle OpenDir(const std::string& folder) { return TDirHandle(::opendir(folder.c_str())); }

// A folder held open to name files relative to it: no read right needed, and
// the path to it is walked once, not once per call.
class TFolderDescriptor {
 public:
  explicit TFolderDescriptor(const std::string& folder)
      : fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~TFolderDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFolderDescriptor(const TFolderDescriptor&) = delete;
  TFolderDescriptor& operator=(const TFolderDescriptor&) = delete;
  // -1 when the folder could not be opened.
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace velkaro
