#pragma once
// The plain files of one folder, as the entry list shows them.
#include <string>
#include <vector>

namespace velkaro {

// Names of the folder's entries that are regular files or symbolic links to
// one, in the order the file system gives them. Left out: directories and links
// to them, hidden files (names starting with "."), and everything that is
// neither (devices, FIFOs, sockets, dangling links). A folder that cannot be
// opened yields no names.
std::vector<std::string> ListPlainFiles(const std::string& folder);

}  // namespace velkaro
