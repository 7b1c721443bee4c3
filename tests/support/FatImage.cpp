#include "support/FatImage.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::test {

namespace {

// Runs a shell command quietly; its output goes into the failure text.
bool Run(const std::string& command, std::string& failure) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
  failure = "'" + command + "' failed";
  return false;
}

bool IsMountPoint(const std::string& path) {
  struct stat inner, outer;
  return ::stat(path.c_str(), &inner) == 0 && ::stat((path + "/..").c_str(), &outer) == 0 &&
         inner.st_dev != outer.st_dev;
}

}  // namespace

std::string FatImage::Mount(const std::string& seed) {
  const std::string image = scratch_.file("fat.img");
  mountPoint_ = scratch_.mkdir("mnt");
  std::string failure;
  // use_ino: the file system's own numbers, so that a file looked up under
  // another case shows the same inode, as the kernel's vfat does.
  if (!Run("truncate -s 32M '" + image + "'", failure) || !Run("mkfs.vfat '" + image + "'", failure) ||
      (!seed.empty() && !Run("mcopy -s -i '" + image + "' '" + seed + "' ::", failure)) ||
      !Run("fusefat -o rw+,use_ino '" + image + "' '" + mountPoint_ + "'", failure)) {
    return "cannot mount a FAT image (needs root, /dev/fuse and the packages dosfstools, mtools and fusefat, "
           "see scripts/install-deps.sh): " + failure;
  }
  mounted_ = IsMountPoint(mountPoint_);
  return mounted_ ? "" : "fusefat ran but " + mountPoint_ + " is no mount point";
}

FatImage::~FatImage() {
  if (!mounted_ && !IsMountPoint(mountPoint_)) return;
  std::string failure;
  if (!Run("fusermount -u '" + mountPoint_ + "'", failure)) Run("umount -l '" + mountPoint_ + "'", failure);
}

}  // namespace velkaro::test
