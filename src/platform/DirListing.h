#pragma once
// The plain files of one folder, as the entry list shows them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/FolderSnapshot.h"

namespace velkaro {

// Names of the folder's entries that are regular files or symbolic links to
// one, in the order the file system gives them. Left out: directories and links
// to them, hidden files (names starting with "."), and everything that is
// neither (devices, FIFOs, sockets, dangling links). A folder that cannot be
// opened yields no names. A file that an interrupted case-only rename left
// under a temporary name is put back first and listed under its old name
// (RenameRecovery.h). onProgress, when given, hears the count of names
// kept so far every kListingProgressStep names, for a window that shows how
// far a long listing is. all, when given, receives every name the read met
// (folders, hidden names and the rest included) with the folder's stamp from
// before the read, so that the clash marks need not read the folder again.
inline constexpr std::size_t kListingProgressStep = 16384;
std::vector<std::string> ListPlainFiles(const std::string& folder,
                                        const std::function<void(std::size_t)>& onProgress = {},
                                        TFolderSnapshot* all = nullptr);
// The same, the plain files' names left in all: where each starts in
// all.Names(), so that a million names need no string of their own.
// Without recover, a temporary name left behind is neither put back nor
// listed: a look that must change nothing (a dry run).
std::vector<std::size_t> ListPlainFilesIn(const std::string& folder, TFolderSnapshot& all,
                                          const std::function<void(std::size_t)>& onProgress = {},
                                          bool recover = true);

}  // namespace velkaro
