#pragma once
// The two changes the program makes on disk. Both return 0 on success or the
// errno of the failed call, so the caller can still ask for its text after
// other calls have run; a path holding a NUL gives EINVAL and touches nothing.
#include <string>

namespace velkaro {

// Renames or moves a file; never replaces an existing target, not even when
// another program creates it meanwhile. Where the file system cannot refuse a
// replacement by itself, a hard link to the new name plus removal of the old
// one does the same; where neither is possible the call fails. Renaming a
// file to the very name it has succeeds and changes nothing.
int RenameNoReplace(const std::string& source, const std::string& target);

// The fallback on its own: a hard link under the new name, then the old name
// removed (and the link again when that fails). Fails where the file system
// has no hard links.
int RenameByLink(const std::string& source, const std::string& target);

// Creates exactly one folder (mode 0777 less the umask).
int MakeDirectory(const std::string& path);

}  // namespace velkaro
