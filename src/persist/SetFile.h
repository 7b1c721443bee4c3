#pragma once
// The binary set file: one TRenameSet as a flat run of little-endian fields,
// no header. Decoding is kept apart from the window: LoadSet hands every field
// to an ISetTarget, which the main window implements with its controls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/MoreRules.h"
#include "engine/RenameSet.h"
#include "engine/SetFields.h"

namespace velkaro {

// The Set in force as LoadSet sees it. The calls come in this order:
// BeginLoad, Reset, then one Assign... per stored field (kSetFields) in file
// order as far as the file reaches, then AssignMoreRules when the file holds
// their block after the last field and the block reads whole, then FinishLoad
// only when everything was read.
class ISetTarget {
 public:
  virtual ~ISetTarget() = default;
  // Notes whether "Aktualisieren (F5)" is enabled, for FinishLoad.
  virtual void BeginLoad() = 0;
  // Runs the Reset command: unchecks the list, ResetSet, preview run.
  virtual void Reset() = 0;
  // A number straight from the file, unchecked; raises no change notification.
  virtual void AssignNumber(TSetField field, int16_t value) = 0;
  // A text (UTF-8) or flag; a changed value notifies like the user's edit.
  virtual void AssignText(TSetField field, const std::string& value) = 0;
  virtual void AssignFlag(TSetField field, bool value) = 0;
  // The rules beside the Set, as the file's block holds them. Reset has put
  // them back to none; a target without them ignores them.
  virtual void AssignMoreRules(const TMoreRules& rules) { (void)rules; }
  // Timer interval from ChangeTime; "Aktualisieren (F5)" back to its noted state.
  virtual void FinishLoad() = 0;
};

// A target that is just a TRenameSet, for callers without a window. Numbers
// are clamped into their field's range, as the window's up-downs do. With
// more, the rules beside the Set land there.
class TRenameSetTarget : public ISetTarget {
 public:
  explicit TRenameSetTarget(TRenameSet& set, TMoreRules* more = nullptr) : set_(set), more_(more) {}
  void BeginLoad() override {}
  void Reset() override;
  void AssignNumber(TSetField field, int16_t value) override;
  void AssignText(TSetField field, const std::string& value) override;
  void AssignFlag(TSetField field, bool value) override;
  void AssignMoreRules(const TMoreRules& rules) override;
  void FinishLoad() override {}

 private:
  TRenameSet& set_;
  TMoreRules* more_;
};

// The file content for set: 45 bytes plus the five texts, each in
// Windows-1252 where all its characters have a form there, else in UTF-8.
// Throws EPersistError("Stream-Write-Fehler") for a text too long to store.
// With any of the rules beside the Set on, their block follows (SetFileBlock.h);
// without, the file is the plain layout alone.
std::string EncodeSet(const TRenameSet& set, const TMoreRules& more = {});

// Hands the fields of content to target in file order (the Assign... calls
// only). Bytes after the last field are ignored unless they are the block of
// the rules beside the Set; a damaged block is the read error below, and
// nothing of it is assigned. A text ends at its first NUL
// byte; one that is not valid UTF-8 is taken as Windows-1252 and converted. Throws
// EPersistError("Stream-Read-Fehler") where content ends inside a field or a
// length is negative or beyond the bytes left; the fields before stay assigned.
void DecodeSet(std::string_view content, ISetTarget& target);

// Writes set to path through a temporary file in the same folder renamed into
// place, so a failed save leaves an old file whole. Throws EPersistError with
// "Datei <path> kann nicht erstellt werden" or "Stream-Write-Fehler".
void SaveSet(const std::string& path, const TRenameSet& set, const TMoreRules& more = {});

// A set file is 45 bytes and its texts; anything beyond this is no set file
// and is refused unread.
inline constexpr std::size_t kMaxSetFileBytes = 1 << 20;

// BeginLoad, Reset, reads the whole file, DecodeSet, FinishLoad. Throws
// EPersistError (after Reset; FinishLoad is then not called) with "Datei
// <path> kann nicht geöffnet werden" for anything that is not a readable
// regular file, "Datei <path> ist zu groß" for one larger than
// kMaxSetFileBytes, or "Stream-Read-Fehler".
void LoadSet(const std::string& path, ISetTarget& target);

// LoadSet for a set file that may well not be there, such as the standard
// Set: returns false and leaves target alone only when nothing at all stands
// at path. Whatever does stand there and is no readable regular file (a
// folder, a FIFO, a device, a dangling link, a link loop) throws as LoadSet.
bool LoadSetIfPresent(const std::string& path, ISetTarget& target);

}  // namespace velkaro
