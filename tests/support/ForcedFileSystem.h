#pragma once
// Acts out, on an ordinary folder, a file system that refuses RENAME_NOREPLACE
// (a FUSE mount) and, if asked, hard links too (FAT), by swapping entries of
// FileOps' call table; the real calls come back when the object goes.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/FileOpsCalls.h"

namespace velkaro::test {

class ForcedFileSystem {
 public:
  struct Without {
    bool Flag = true;
    bool Links = false;
  };
  explicit ForcedFileSystem(Without without) {
    if (without.Flag) FileOpsCalls().RenameNoReplace = RefuseFlag;
    if (without.Links) FileOpsCalls().Link = RefuseLink;
  }
  ~ForcedFileSystem() { FileOpsCalls() = FileOpsSystemCalls(); }
  ForcedFileSystem(const ForcedFileSystem&) = delete;
  ForcedFileSystem& operator=(const ForcedFileSystem&) = delete;

 private:
  // As the kernel answers: an existing target is refused before the file
  // system is asked, a free one with EINVAL from a FUSE file system.
  static int RefuseFlag(int, const char*, int targetDir, const char* target) {
    struct stat st;
    errno = ::fstatat(targetDir, target, &st, AT_SYMLINK_NOFOLLOW) == 0 ? EEXIST : EINVAL;
    return -1;
  }
  static int RefuseLink(int, const char*, int, const char*) {
    errno = EPERM;  // what FAT answers
    return -1;
  }
};

}  // namespace velkaro::test
