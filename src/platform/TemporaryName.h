#pragma once
// The name a file carries for a moment during a case-only rename, and how a
// leftover one is read back. The name sits in the file's own folder, is hidden
// (dot first), carries a fixed marker, the renaming process and a counter (so
// it never clashes with a name of the user or of another running program), and
// the file's old name, so that a program killed between the two steps can be
// undone later by anyone:
//
//   .velkaro~<pid hex>.<counter hex>~<old name>
//
// An old name too long to fit in one file name leaves the last part out:
// ".velkaro~<pid hex>.<counter hex>". Such a file cannot be proven to be
// anything and is left for the user.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace velkaro {

inline constexpr std::string_view kTemporaryMarker = ".velkaro~";

// A fresh temporary name for the file now called oldName; `counter` tells
// attempts of one process apart. The short form when withOldName is false.
std::string TemporaryName(std::string_view oldName, unsigned counter, bool withOldName = true);

// What a temporary name says; Ours is false for any other name.
struct TTemporaryName {
  bool Ours = false;
  pid_t Process = 0;
  std::string OldName;  // empty for the short form
};
TTemporaryName ReadTemporaryName(std::string_view name);

}  // namespace velkaro
