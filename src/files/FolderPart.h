#pragma once
// The folder a path lies in, as the apply operations create it.
#include <string>

namespace velkaro {

// The path up to its last delimiter, without that delimiter unless it is the
// path's first character or follows another delimiter: "/a/b/c.jpg" and
// "/a/b/" give "/a/b", "/c.jpg" gives "/", "//" stays. No delimiter: empty.
std::string FolderPart(const std::string& path);

}  // namespace velkaro
