#include "persist/Settings.h"

#include <exception>
#include <unordered_map>

#include "engine/EntryText.h"
#include "persist/PersistError.h"
#include "platform/ProfileFile.h"

namespace velkaro {

namespace {

constexpr const char* kPathSection = "Initialisierung";
constexpr const char* kPathKey = "Path";
constexpr const char* kNaturalOrderKey = "NatuerlicheReihenfolge";
constexpr const char* kListSection = "RenameList";
constexpr const char* kSeriesSection = "Serie";
constexpr const char* kByDateKey = "NachAufnahmezeit";

TSettings readSettings(const std::string& iniPath) {
  TProfileFile profile;
  profile.Load(iniPath, kMaxSettingsBytes);  // a missing or unreadable file reads as one without keys
  TSettings settings;
  settings.Path = UpToNul(profile.ReadString(kPathSection, kPathKey));
  settings.SeriesByDate = profile.ReadString(kSeriesSection, kByDateKey) == "1";
  settings.NaturalOrder = profile.ReadString(kPathSection, kNaturalOrderKey) == "1";
  // Key existence comes from the key list, so an empty value does not end the
  // run of numbers; the first missing number does. The first of a repeated
  // key counts.
  std::unordered_map<std::string, std::string> byKey;
  for (auto& [key, value] : profile.ReadSection(kListSection)) byKey.try_emplace(key, std::move(value));
  for (size_t n = 1;; ++n) {
    const auto it = byKey.find(std::to_string(n));
    if (it == byKey.end()) break;
    if (std::string text = UpToNul(it->second); !text.empty()) settings.RenameList.push_back(std::move(text));
  }
  return settings;
}

}  // namespace

TSettings LoadSettings(const std::string& iniPath) {
  // The start must go on whatever the file holds; within the bound only memory
  // can still run out here.
  try {
    return readSettings(iniPath);
  } catch (const std::exception&) {
    return {};
  }
}

void SaveSettings(const std::string& iniPath, const TSettings& settings) {
  const std::string error = FormatPersistText(kCannotWriteTo, iniPath);
  TProfileFile profile;
  // A file that exists but cannot be read is not replaced: its other sections would be lost.
  if (profile.Load(iniPath, kMaxSettingsBytes) == TProfileFile::TLoadResult::Unreadable) throw EPersistError(error);
  profile.WriteString(kPathSection, kPathKey, settings.Path);
  if (settings.NaturalOrder) {
    profile.WriteString(kPathSection, kNaturalOrderKey, "1");
  } else {
    profile.DeleteKey(kPathSection, kNaturalOrderKey);
  }
  TProfileKeys keys;
  keys.reserve(settings.RenameList.size());
  for (size_t i = 0; i < settings.RenameList.size(); ++i)
    keys.emplace_back(std::to_string(i + 1), settings.RenameList[i]);
  profile.ReplaceSection(kListSection, keys);
  if (settings.SeriesByDate) {
    profile.WriteString(kSeriesSection, kByDateKey, "1");
  } else {
    profile.DeleteKey(kSeriesSection, kByDateKey);
  }
  if (profile.Save(iniPath).Result != TAtomicWriteResult::Ok) throw EPersistError(error);
}

}  // namespace velkaro
