// Any bytes as a profile file: parsing never fails, and writing a value taken
// from the input, then parsing the result, reads back exactly that value while
// the keys of other sections stay as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaro;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the value to write, the rest the file.
  const auto split = input.find('\0');
  const std::string_view value = split == std::string_view::npos ? std::string_view() : input.substr(0, split);
  const std::string_view file = split == std::string_view::npos ? input : input.substr(split + 1);

  TProfileFile profile = TProfileFile::Parse(file);
  const TProfileKeys otherBefore = profile.ReadSection("Other");
  profile.WriteString("Initialisierung", "Path", value);
  profile.ReplaceSection("RenameList", {{"1", std::string(value)}, {"2", "#"}});

  const TProfileFile reread = TProfileFile::Parse(profile.Serialize());
  if (reread.ReadString("Initialisierung", "Path") != value) std::abort();
  const TProfileKeys list = reread.ReadSection("RenameList");
  if (list.size() != 2 || list[0].second != value || list[1].second != "#") std::abort();
  if (reread.ReadSection("Other") != otherBefore) std::abort();
  return 0;
}
