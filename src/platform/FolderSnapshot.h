#pragma once
// What a batch asks of a folder beyond its plain files: every name it holds,
// the longest name it takes, and taking back a folder the batch made.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

// The file system's longest file name in bytes for that folder (NAME_MAX when
// it cannot say).
std::size_t NameMax(const std::string& folder);

// What changes whenever a name in the folder comes or goes: its identity and
// its modification and change times. `OldEnough` is false when those times
// are so recent that a change in the same clock tick could still go unseen,
// so a listing read now must not be trusted later on the stamp alone.
struct TFolderStamp {
  unsigned long long Device = 0, Inode = 0;
  long long ModifiedSec = 0, ModifiedNsec = 0, ChangedSec = 0, ChangedNsec = 0;
  bool OldEnough = false;
  bool operator==(const TFolderStamp& other) const {
    return Device == other.Device && Inode == other.Inode && ModifiedSec == other.ModifiedSec &&
           ModifiedNsec == other.ModifiedNsec && ChangedSec == other.ChangedSec && ChangedNsec == other.ChangedNsec;
  }
};
// Nothing when the folder cannot be looked at.
std::optional<TFolderStamp> StampOf(const std::string& folder);

// Every name a folder held at one read, "." and ".." left out, in one block of
// bytes (a million names would be a million small strings otherwise), with the
// folder's stamp from just before the read: a change while reading shows up as
// a stamp that differs from the folder's later on.
class TFolderSnapshot {
 public:
  std::string Folder;                 // as read, ending in the delimiter
  std::optional<TFolderStamp> Stamp;  // none when the folder could not be looked at

  std::size_t Count() const { return count_; }
  // The names one after another, each closed by a NUL, which no name holds.
  const std::string& Names() const { return bytes_; }
  // False when the read could not be made or broke off, or when the names
  // outgrew what a 32-bit offset reaches (some 4 GiB of them) or one was
  // longer than any file system's limit (tables that keep 32-bit offsets
  // cannot take them then; every name read is kept even so). A folder that is
  // not there, or is a file, reads completely as no names.
  bool Complete() const { return complete_; }
  void MarkIncomplete() { complete_ = false; }
  // Room for that many bytes of names, asked for once: a block of a million
  // names grown by doubling would be copied and faulted in again and again.
  void Reserve(std::size_t bytes);
  // Each name's kind as the read gave it (dirent's d_type: DT_REG, DT_DIR,
  // DT_LNK, DT_UNKNOWN, ...), in the order of Names().
  const std::vector<unsigned char>& Kinds() const { return kinds_; }
  // Where the name starts in Names(). An unknown kind (DT_UNKNOWN, 0) may be
  // a file or a folder.
  std::size_t Add(std::string_view name, unsigned char kind = 0) {
    if (bytes_.size() + name.size() >= UINT32_MAX || name.size() > UINT16_MAX) complete_ = false;
    const std::size_t at = bytes_.size();
    bytes_.append(name).push_back('\0');
    kinds_.push_back(kind);
    ++count_;
    return at;
  }

 private:
  std::string bytes_;
  std::vector<unsigned char> kinds_;
  std::size_t count_ = 0;
  bool complete_ = true;
};
// Stamps the folder, then reads every name. A folder that cannot be read
// yields no names (and no stamp to trust them by when it cannot be stamped).
// A read that fails other than for a missing folder is not Complete.
TFolderSnapshot ReadFolderSnapshot(const std::string& folder);
// Whether a failed open of a folder (its errno) means it holds no names: it
// is not there, or it is a file.
inline bool IsMissingFolder(int error) { return error == ENOENT || error == ENOTDIR; }

// Anything at all under that path, a dangling link included.
bool PathTaken(const std::string& path);

// Whether the path's folder lists its last part byte for byte: on a
// case-insensitive folder "FOTO.JPG" is found for "foto.jpg" but only one of
// them is listed.
bool EntryListed(const std::string& path);

}  // namespace velkaro

namespace velkaro {

// Removes a folder only when it is empty (rmdir); 0 or the errno.
int RemoveEmptyFolder(const std::string& path);

}  // namespace velkaro
