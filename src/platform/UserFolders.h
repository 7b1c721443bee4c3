#pragma once
// The user's side of the file system: the home folder the account names, and
// folders made with their missing parents.
#include <string>

namespace velkaro {

// The home folder of the user running the program as the account database
// has it, or empty.
std::string AccountHomeFolder();

// Whether path names a folder (a link to one counts).
bool IsFolder(const std::string& path);

// Makes path and any missing parent with mode (less the umask); true when
// path is a folder afterwards. errno tells why not.
bool MakeFolderWithParents(const std::string& path, unsigned mode);

}  // namespace velkaro
