#pragma once
// The date texts the metadata formats write, as wall-clock times.
#include <optional>
#include <string_view>

#include "engine/FileFacts.h"

namespace velkaro {

// "2026:12:24 18:30:00" (EXIF) or "2026-12-24T18:30:00+01:00" (XMP, the
// offset ignored: the time stays as the camera wrote it). A date alone is
// midnight. Nothing for an empty, zero or impossible date.
std::optional<TDateTime> ParseMetaDate(std::string_view text);

// The modification time seconds since the epoch, in the user's local time.
std::optional<TDateTime> LocalTime(long long secondsSinceEpoch);

}  // namespace velkaro
