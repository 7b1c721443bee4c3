#pragma once
// Whether a file exists, in the one sense the program needs: a regular file,
// or a symlink that leads to one. Folders, devices, FIFOs and sockets do not
// count, nor does a dangling symlink.
#include <string>

namespace velkaro {

bool FileExists(const std::string& path);

// How the name pipeline asks the disk, so tests and benchmarks can hand it a
// folder held in memory instead.
class IFileLookup {
 public:
  virtual ~IFileLookup() = default;
  virtual bool FileExists(const std::string& path) const = 0;
  // False only when folder (ending in the delimiter) is known to hold no file
  // at all, so that no name in it needs asking.
  virtual bool MayHoldFiles(const std::string& folder) const {
    (void)folder;
    return true;
  }
  // False only when folder (ending in the delimiter) is known to hold no
  // subfolder, nor anything that may be one ("." and ".." aside).
  virtual bool MayHoldFolders(const std::string& folder) const {
    (void)folder;
    return true;
  }
};

// The real disk.
class TDiskFileLookup final : public IFileLookup {
 public:
  bool FileExists(const std::string& path) const override;
};

}  // namespace velkaro
