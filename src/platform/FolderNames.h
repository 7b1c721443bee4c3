#pragma once
// What a batch asks of a folder beyond its plain files: every name it holds,
// the longest name it takes, and taking back a folder the batch made.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velkaro {

// All entries but "." and "..", hidden ones, folders and devices included. A
// folder that cannot be read yields no names.
std::vector<std::string> ListAllNames(const std::string& folder);

// The file system's longest file name in bytes for that folder (NAME_MAX when
// it cannot say).
std::size_t NameMax(const std::string& folder);

// What changes whenever a name in the folder comes or goes: its identity and
// its modification and change times. `Settled` is false when those times are
// so recent that a change in the same clock tick could still go unseen, so a
// listing read now must not be trusted later on the stamp alone.
struct TFolderStamp {
  unsigned long long Device = 0, Inode = 0;
  long long ModifiedSec = 0, ModifiedNsec = 0, ChangedSec = 0, ChangedNsec = 0;
  bool Settled = false;
  bool operator==(const TFolderStamp& other) const {
    return Device == other.Device && Inode == other.Inode && ModifiedSec == other.ModifiedSec &&
           ModifiedNsec == other.ModifiedNsec && ChangedSec == other.ChangedSec && ChangedNsec == other.ChangedNsec;
  }
};
// Nothing when the folder cannot be looked at.
std::optional<TFolderStamp> StampOf(const std::string& folder);

// Anything at all under that path, a dangling link included.
bool PathTaken(const std::string& path);

}  // namespace velkaro

namespace velkaro {

// Removes a folder only when it is empty (rmdir); 0 or the errno.
int RemoveEmptyFolder(const std::string& path);

}  // namespace velkaro
