#pragma once
// The properties the fuzz targets hold any input to, shared with the test that
// replays their corpora. Each returns what went wrong, or an empty text.
#include <string>
#include <string_view>

#include "persist/PersistError.h"
#include "persist/SetFile.h"
#include "platform/ProfileFile.h"
#include "platform/Utf8.h"

namespace velkaro::test {

// Any bytes as a set file: decoding either succeeds or raises the read error,
// its texts are UTF-8, and what it decodes survives encoding and decoding again.
inline std::string CheckSetFileInput(std::string_view content) {
  TRenameSet set;
  TMoreRules more;
  TRenameSetTarget target(set, &more);
  try {
    DecodeSet(content, target);
  } catch (const EPersistError& e) {
    return std::string_view(e.what()) == "Stream-Read-Fehler" ? "" : std::string("unexpected error: ") + e.what();
  }
  for (const TSetFieldInfo& f : kSetFields)
    if (f.Kind == TFieldKind::Text && !IsValidUtf8(set.*f.Text)) return std::string(f.Name) + " is not UTF-8";
  for (const TReplaceRow& row : more.Rows)
    if (!IsValidUtf8(row.Find) || !IsValidUtf8(row.Replace)) return "a replacement row is not UTF-8";
  TRenameSet again;
  TMoreRules moreAgain;
  TRenameSetTarget againTarget(again, &moreAgain);
  DecodeSet(EncodeSet(set, more), againTarget);
  if (moreAgain != more) return "the rules beside the set changed on their way through the file";
  return again == set ? "" : "the set changed on its way through the file";
}

// Any bytes as a profile file, the bytes up to the first NUL being a value:
// written into the file and read back, the value comes back exactly, and the
// keys of other sections stay as they were.
inline std::string CheckProfileInput(std::string_view input) {
  const auto split = input.find('\0');
  const std::string value(split == std::string_view::npos ? std::string_view() : input.substr(0, split));
  const std::string_view file = split == std::string_view::npos ? input : input.substr(split + 1);

  TProfileFile profile = TProfileFile::Parse(file);
  const TProfileKeys otherBefore = profile.ReadSection("Other");
  profile.WriteString("Initialisierung", "Path", value);
  profile.ReplaceSection("RenameList", {{"1", value}, {"2", "#"}});

  const TProfileFile reread = TProfileFile::Parse(profile.Serialize());
  if (reread.ReadString("Initialisierung", "Path") != value) return "the written value did not come back";
  if (reread.ReadSection("RenameList") != TProfileKeys{{"1", value}, {"2", "#"}}) return "the list did not come back";
  if (reread.ReadSection("Other") != otherBefore) return "another section changed";
  return "";
}

}  // namespace velkaro::test
