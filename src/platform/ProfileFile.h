#pragma once
// A Windows profile (INI) file: "[section]" lines and "key=value" lines. Every
// line we do not change is kept as it stands, comments and unknown lines too.
// Section and key names compare without regard to ASCII case; the first
// section and the first key of a name are the ones read and written.
//
// Reading takes what Windows' profile functions write and what people edit:
// CR LF or LF line ends, a UTF-8 byte-order mark, blanks around "=", ";"
// comments. Values are taken as they stand, backslashes included. A value that
// plain "key=value" could not carry (a line break, blanks at either end, or
// double quotes at both ends) is written in double quotes with \\ \" \n \r
// escapes; a value read in double quotes loses them, as on Windows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ReadFile.h"

namespace velkaro {

using TProfileKeys = std::vector<std::pair<std::string, std::string>>;

class TProfileFile {
 public:
  enum class TLoadResult { Read, Missing, Unreadable };

  TProfileFile() = default;
  static TProfileFile Parse(std::string_view content);
  // Replaces this profile by the file's; Missing and Unreadable leave it empty.
  // A file larger than maxBytes is Unreadable and not read.
  TLoadResult Load(const std::string& path, std::size_t maxBytes = kNoReadLimit);

  std::string Serialize() const;
  // Serialize() written through a temporary file renamed into place.
  TAtomicWriteStatus Save(const std::string& path) const;

  bool SectionExists(std::string_view section) const;
  // The keys of the section with their values, in file order.
  TProfileKeys ReadSection(std::string_view section) const;
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;

  // Section and key names must not hold a line break, "]" or "=" (ours never do).
  // Changes the key in place, or adds it after the section's last key, or adds
  // the section at the end of the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  // Afterwards the section holds exactly keys, in that order, where its keys
  // stood; its comments stay. Keys of repeated sections of the name go as well.
  void ReplaceSection(std::string_view section, const TProfileKeys& keys);

 private:
  std::vector<std::string> lines_;  // without line ends
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
};

}  // namespace velkaro
