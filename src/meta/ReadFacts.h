#pragma once
// Reads what is inside one file: exiv2 for photos and videos, TagLib for
// music. Never throws and never trusts the file: a damaged one simply gives
// fewer facts.
#include <string>
#include <string_view>

#include "engine/FileFacts.h"

namespace velkaro {

// The file's own facts plus its modification time in local time.
TFileFacts ReadFileFacts(const std::string& path);

// The facts of bytes held in memory, as if they were a file of that name
// (the name's extension says whether they are music). No modification time.
TFileFacts ReadFactsFromBytes(std::string_view bytes, std::string_view name);

}  // namespace velkaro
