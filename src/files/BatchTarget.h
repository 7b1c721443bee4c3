#pragma once
// Where "alles übernehmen ..." sends a checked entry, and how that path reads
// back as a subfolder and a name: one rule for the batch, the clash marks
// that predict it, and the command line's lines that show it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/NameEntry.h"
#include "platform/Path.h"

namespace velkaro {

// The target in its three pieces, each a view of the entry's own texts or of
// F: TargetFolder when files go into subfolders, else F (ending in the
// delimiter); a delimiter where that folder has none; the new name.
struct TBatchTargetParts {
  std::string_view Folder;
  bool Delimit = false;
  std::string_view Name;
  std::string Join() const;
  void JoinInto(std::string& target) const;  // appended to target
};
inline TBatchTargetParts BatchTargetParts(std::string_view targetFolder, std::string_view newName,
                                          std::string_view folder, bool intoSubfolder) {
  if (!intoSubfolder) return {folder, false, newName};
  return {targetFolder, targetFolder.empty() || targetFolder.back() != kPathDelimiter, newName};
}
inline TBatchTargetParts BatchTargetParts(const TNameEntry& entry, std::string_view folder, bool intoSubfolder) {
  return BatchTargetParts(entry.TargetFolder, entry.NewName, folder, intoSubfolder);
}
// The target as one path.
inline std::string BatchTarget(const TNameEntry& entry, const std::string& folder, bool intoSubfolder) {
  return BatchTargetParts(entry, folder, intoSubfolder).Join();
}

// A target below F: its subfolder (empty for F itself) and its name. Two
// targets are one place exactly when both parts are.
struct TTargetKey {
  std::string_view Sub, Name;
  bool operator==(const TTargetKey&) const = default;
};

// What is wrong with one name of a folder, if anything: EmptyName, Slash,
// NotAName (".", "..", NUL), TooLong, else None.
TClash JudgeName(std::string_view name, std::size_t nameMax);

// A target path read back into its parts, and what is wrong with it on its
// own. Without subfolders all of it after F is the new name; with them the
// part up to the first delimiter names the subfolder, none when the target
// begins with one (an empty base). Each part must be one name, so a delimiter
// anywhere else is one inside a name. A target outside F is NotAllowed.
struct TTargetRead {
  TTargetKey Key;
  TClash Own = TClash::None;
};
TTargetRead ReadTarget(std::string_view folder, std::string_view target, bool intoSubfolder, std::size_t nameMax);

}  // namespace velkaro
