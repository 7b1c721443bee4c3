#pragma once
// The block of the rules beside the Set, after the set file's last field,
// where a reader of the plain layout ignores it:
//   tag "VKMR", int32 version (1), int32 record count, then per record
//   int32 kind, int32 length, length bytes.
// Kind 1 holds the three switches (one byte each: umlauts, Latin letters,
// all letters), kind 2 one replacement row (find and replace as int32 length
// and UTF-8 bytes, then the bytes "regular" and "match case"). Records of a
// kind not known here are skipped; bytes a known record has beyond its fields
// are ignored, so a later version can add to either.
#include <optional>
#include <string>
#include <string_view>

#include "engine/MoreRules.h"

namespace velkaro {

inline constexpr std::string_view kMoreRulesTag = "VKMR";
inline constexpr int32_t kMoreRulesVersion = 1;

// The block for more, or nothing at all when none of its rules is on, so such
// a set file stays byte for byte what it was.
std::string EncodeMoreRulesBlock(const TMoreRules& more);

// rest: the bytes after the last field. Nothing when they do not begin with
// the tag (a file of the plain layout, with or without bytes of its own
// there). Throws EPersistError("Stream-Read-Fehler") for a block that is cut
// short, has a length beyond its bytes or a version this reader does not know.
std::optional<TMoreRules> DecodeMoreRulesBlock(std::string_view rest);

}  // namespace velkaro
