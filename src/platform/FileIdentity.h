#pragma once
// Knowing a file by what it is, not only by its name: its device and inode,
// and whether the folder's file system keeps them for good, so that an undo
// after a crash can tell which file a name holds now.
#include <string>

namespace velkaro {

struct TFileIdentity {
  unsigned long long Device = 0, Inode = 0;
  bool Known() const { return Device != 0 || Inode != 0; }
  bool operator==(const TFileIdentity&) const = default;
};

// What a folder's file system offers the batch, asked once per batch.
struct TFileSystemTraits {
  // Inodes stay with their file across renames and remounts (ext4, xfs,
  // btrfs, tmpfs). FUSE and FAT-like file systems may number files afresh.
  bool StableInodes = false;
  // renameat2(RENAME_EXCHANGE): two names swap their files in one step.
  bool Exchange = false;
};
TFileSystemTraits TraitsOf(const std::string& folder);

// The entry at `name` relative to the open folder `dirFd` (AT_FDCWD and a full
// path work too), not following a final symbolic link; unknown when there is
// none.
TFileIdentity IdentityAt(int dirFd, const std::string& name);

}  // namespace velkaro
