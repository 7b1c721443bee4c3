#pragma once
// The one error the set file and the settings file raise: it carries the text
// the window shows in its message box, German, UTF-8, path already filled in.
#include <stdexcept>
#include <string>

namespace velkaro {

class EPersistError : public std::runtime_error {
 public:
  explicit EPersistError(const std::string& text) : std::runtime_error(text) {}
};

// The texts, "%s" standing for the file path.
inline constexpr const char* kCannotCreate = "Datei %s kann nicht erstellt werden";
inline constexpr const char* kCannotOpen = "Datei %s kann nicht geöffnet werden";
inline constexpr const char* kTooLarge = "Datei %s ist zu groß";
inline constexpr const char* kStreamRead = "Stream-Read-Fehler";
inline constexpr const char* kStreamWrite = "Stream-Write-Fehler";
inline constexpr const char* kCannotWriteTo = "nach %s kann nicht geschrieben werden";

// The text with its "%s" replaced by path (no other formatting is done).
std::string FormatPersistText(const char* text, const std::string& path);

}  // namespace velkaro
