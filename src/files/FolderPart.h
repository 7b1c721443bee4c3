#pragma once
// The folder a path lies in, as the apply operations create it.
#include <string>
#include <string_view>

namespace velkaro {

// The path up to its last delimiter, without that delimiter unless it is the
// path's first character or follows another delimiter: "/a/b/c.jpg" and
// "/a/b/" give "/a/b", "/c.jpg" gives "/", "//" stays. No delimiter: empty.
std::string FolderPart(std::string_view path);

}  // namespace velkaro
