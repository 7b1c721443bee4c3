#pragma once
// The settings file "velkaro.ini": the current folder and the history of
// series templates. Plain data in and out; the window copies it.
#include <cstddef>
#include <string>
#include <vector>

namespace velkaro {

inline constexpr const char* kSettingsFileName = "velkaro.ini";

struct TSettings {
  std::string Path;                     // the current folder, as the window holds it
  std::vector<std::string> RenameList;  // template history, oldest first
  bool SeriesByDate = false;            // the series dialog's "nach Aufnahmezeit nummerieren"
  bool NaturalOrder = false;            // "natürliche Reihenfolge" of the list

  bool operator==(const TSettings&) const = default;
};

// A settings file holds a folder and a few templates; one beyond this bound is
// taken as unreadable and never read.
inline constexpr std::size_t kMaxSettingsBytes = 16 << 20;

// Reads "Initialisierung"/"Path" and "RenameList" keys "1", "2", ... up to the
// first missing number; every value ends at its first NUL byte, and empty
// templates are skipped. "Serie"/"NachAufnahmezeit" is on only when it is "1", natural order
// where its key holds "1". A missing, unreadable or
// garbled file gives what it holds that can be read, at worst nothing. Never throws.
TSettings LoadSettings(const std::string& iniPath);

// Writes "Path" (also when empty) and the history as exactly the keys "1".."n"
// of "RenameList", and "NachAufnahmezeit=1" when numbering by date is on and
// natural order only while it is on (off, each key goes, so a file of the
// Windows program stays as it was); other sections, keys and comments stay. The file is
// replaced in one step. Throws EPersistError("nach <iniPath> kann nicht
// geschrieben werden"); the old file then stays as it was. An old file that
// cannot be read, or is beyond the bound, is never replaced.
void SaveSettings(const std::string& iniPath, const TSettings& settings);

}  // namespace velkaro
