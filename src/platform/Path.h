#pragma once
// The platform's path conventions in one place.
#include <string>
#include <string_view>

namespace velkaro {

inline constexpr char kPathDelimiter = '/';

// Separators at which a file name's extension search stops: the directory
// delimiter, plus the drive colon where the platform has drives.
inline constexpr std::string_view kExtensionStops = "/";

// A NUL inside a path would make the system see a shorter, different path:
// every call of ours that hands a path to the system refuses one (EINVAL).
inline bool HoldsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }
// "." or "..": a folder itself and its parent, as a folder's read gives them
// (a C string, as readdir's d_name is).
inline bool IsSelfOrParent(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
// The name of one entry right in a folder: not empty, not "." or "..", and
// without a delimiter or a NUL.
inline bool IsEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find(kPathDelimiter) == std::string_view::npos &&
         !HoldsNul(name);
}

// The path with the delimiter appended when it does not already end in one.
std::string IncludeTrailingDelimiter(std::string path);

// The folder a path lies in, as the apply operations create it: the path up
// to its last delimiter, without that delimiter unless it is the path's first
// character or follows another delimiter: "/a/b/c.jpg" and "/a/b/" give
// "/a/b", "/c.jpg" gives "/", "//" stays. No delimiter: empty.
std::string ContainingFolder(std::string_view path);

// A folder given on a command line as both programs remember it (the undo
// journal is found by this spelling): absolute from the working folder,
// without empty or "." elements and without a closing delimiter (the root
// stays "/"); ".." and links stay as they are. A folder that cannot be made
// absolute stays as given.
std::string AbsoluteFolder(const std::string& folder);

}  // namespace velkaro
