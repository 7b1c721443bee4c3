#pragma once
// Adding a record to a log that must be on the disk before the program goes
// on: the undo journal's end-of-batch lines.
#include <string>
#include <string_view>

namespace velkaro {

// Appends bytes to an existing file and waits until the disk holds them.
// 0 or the errno of the failing call.
int AppendAndSync(const std::string& path, std::string_view bytes);

}  // namespace velkaro
