#pragma once
// A FAT file system of its own for a test: an image file formatted with
// mkfs.vfat and mounted with fusefat (FUSE) under a fresh temporary folder.
// FAT folds case and has no hard links, as SD cards and USB sticks do.
// Needs root, /dev/fuse and the packages fusefat, dosfstools and mtools.
#include <string>

#include "support/TempDir.h"

namespace velkaro::test {

class FatImage {
 public:
  FatImage() = default;
  ~FatImage();  // unmounts
  FatImage(const FatImage&) = delete;
  FatImage& operator=(const FatImage&) = delete;

  // Formats, copies the folder `seed` (if given) into the image's root with
  // mtools, and mounts; an empty text on success, else what went wrong, for
  // the test to fail with. Seeding bypasses FUSE, where each new file of a
  // large folder costs a scan of that folder.
  std::string Mount(const std::string& seed = {});

  // The mounted folder, without a trailing delimiter, and a path inside it.
  std::string path() const { return mountPoint_; }
  std::string file(const std::string& relative) const { return mountPoint_ + "/" + relative; }

 private:
  TempDir scratch_;
  std::string mountPoint_;
  bool mounted_ = false;
};

}  // namespace velkaro::test
