#pragma once
// Putting back what an interrupted case-only rename left in a folder: a file
// under its temporary name (TemporaryName.h). ListPlainFiles runs this for
// every such name it meets, so the next start, the next listing of the folder
// and so the next batch find the file under its old name again. It needs no
// record of the batch: the name says what the file was. Independent of any
// undo journal.
#include <string>
#include <vector>

namespace velkaro {

enum class TRecovery {
  NotOurs,         // not a temporary name of this program: untouched
  PutBack,         // the file is under its old name again
  SecondNameGone,  // the old name already held this very file; the extra name went
  Left,            // still in use by a running program, or cannot be proven: untouched
};

struct TRecoveryResult {
  TRecovery What = TRecovery::NotOurs;
  std::string Name;  // the file's name afterwards (folder entry name)
};

// Looks at one entry of `folder`:
// - a temporary name of a program still running (not this one) is left alone;
// - when the old name is another entry of the same file (same device and inode,
//   link count 2 or more: a link + unlink step was cut short) the temporary
//   name is removed;
// - when the old name is free the file goes back to it (never replacing);
// - otherwise, and for the short form that holds no old name, it is left.
TRecoveryResult RecoverTemporaryName(const std::string& folder, const std::string& name);

// RecoverTemporaryName for every temporary name in `folder`; returns the old
// names that files went back to.
std::vector<std::string> RecoverTemporaryNames(const std::string& folder);

}  // namespace velkaro
