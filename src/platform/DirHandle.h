#pragma once
// An open directory stream that closes itself on every way out.
#include <dirent.h>

#include <memory>
#include <string>

namespace velkaro {

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

// Empty when the folder cannot be opened; errno tells why.
inline TDirHandle OpenDir(const std::string& folder) { return TDirHandle(::opendir(folder.c_str())); }

}  // namespace velkaro
