#pragma once
// What a batch asks of a folder beyond its plain files: every name it holds,
// the longest name it takes, and taking back a folder the batch made.
#include <cstddef>
#include <string>
#include <vector>

namespace velkaro {

// All entries but "." and "..", hidden ones, folders and devices included. A
// folder that cannot be read yields no names.
std::vector<std::string> ListAllNames(const std::string& folder);

// The file system's longest file name in bytes for that folder (NAME_MAX when
// it cannot say).
std::size_t NameMax(const std::string& folder);

// Anything at all under that path, a dangling link included.
bool PathTaken(const std::string& path);

}  // namespace velkaro

namespace velkaro {

// Removes a folder only when it is empty (rmdir); 0 or the errno.
int RemoveEmptyFolder(const std::string& path);

}  // namespace velkaro
