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
  // A hint that many questions about the files of folder (ending in the
  // delimiter) follow, or with inSubfolders about the files of its
  // subfolders: a lookup that reads folders may start now, beside the
  // caller's own work.
  virtual void ReadAhead(const std::string& folder, bool inSubfolders) const {
    (void)folder;
    (void)inSubfolders;
  }
};

// The real disk.
class TDiskFileLookup final : public IFileLookup {
 public:
  bool FileExists(const std::string& path) const override;
};

}  // namespace velkaro
