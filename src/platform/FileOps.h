#pragma once
// The two changes the program makes on disk. Both return 0 on success or the
// errno of the failed call, so the caller can still ask for its text after
// other calls have run; a path holding a NUL gives EINVAL and touches nothing.
#include <string>

#include "platform/DirHandle.h"
#include "platform/FileIdentity.h"

namespace velkaro {

// Renames or moves a file; never replaces an existing target. Renaming a file
// to the very name it has succeeds and changes nothing.
//
// A target that exists only as the source itself under another case (a
// case-insensitive folder: same device and inode, and the target's own
// spelling is no entry of its folder) is reached through a temporary name in
// the source's folder (see TemporaryName.h): source -> temporary -> target,
// each step without replacing. When the second step fails the file goes back
// to its old name and the second step's error is returned. Two hard links are
// two names: renaming one onto the other fails with EEXIST.
//
// Where the file system cannot refuse a replacement itself (renameat2 without
// RENAME_NOREPLACE), a hard link under the new name plus removal of the old
// name does the same. Killed between those two, the file keeps both names; a
// later rename of the old name to the new one finishes that move (same device
// and inode, link count 2, on such a file system only). Where there are no
// hard links either, the target is checked to be free and then renamed: the
// one place where another program creating the target in between could be
// replaced. (For a case-only rename there, the last step's check is that the
// target's spelling shows nothing but the file in hand, as it did a moment
// before, when the file left it for the temporary name.)
int RenameNoReplace(const std::string& source, const std::string& target);

// Whether `target` names no entry of its own but finds the source's file
// under another spelling (a case-insensitive folder: "FOTO.JPG" for
// "foto.jpg"). Such a target is free for RenameNoReplace; a clash check of a
// preview can ask the same.
bool IsOtherSpellingOf(const std::string& source, const std::string& target);

// Creates exactly one folder (mode 0777 less the umask).
int MakeDirectory(const std::string& path);

// The chosen folder of a batch, opened once for its many moves. Paths are full
// paths as the batch spells them. One below the folder goes to the system
// relative to the open folder, and the folder it lies in is reached from
// there without following a symbolic link or climbing out (see
// BeneathFolder.h): a link inside the folder is not inside it, so a move or a
// folder through one fails with ELOOP (EXDEV for a ".." climb) and changes
// nothing. The last element itself is never followed, as the calls never do.
// Any other path, or every path when the folder could not be opened, is used
// as it stands. Otherwise the calls are exactly RenameNoReplace and
// MakeDirectory above.
class TMoveFolder {
 public:
  explicit TMoveFolder(const std::string& folder);
  int RenameNoReplace(const std::string& source, const std::string& target) const;
  int MakeDirectory(const std::string& path) const;
  // Swaps the files of two names in one step (renameat2 RENAME_EXCHANGE):
  // no moment in which either name is free or a third name is needed.
  int ExchangeNames(const std::string& first, const std::string& second) const;
  // The identity of the entry at path, unknown when there is none.
  TFileIdentity Identity(const std::string& path) const;

  // What the folder's file system can do, learnt from the first answers
  // that tell and kept for the folder's later moves: on a FAT card each
  // rename would otherwise ask again, every refusal a round trip to the FUSE
  // daemon.
  struct TAbilities {
    enum class TCan : unsigned char { Unknown, Yes, No };
    TCan Flag = TCan::Unknown;   // renameat2 RENAME_NOREPLACE
    TCan Links = TCan::Unknown;  // linkat
  };

 private:
  std::string folder_;  // ends in the delimiter
  TFolderDescriptor open_;
  mutable TAbilities abilities_;
};

}  // namespace velkaro
