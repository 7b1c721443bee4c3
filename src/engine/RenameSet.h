#pragma once
// The Set: every rule and option that decides what happens to the files of the
// current folder. A plain value; the main window's controls hold the live values.
// engine/SetFields.h describes each field (range, start and reset value, place
// in the set file); the comments here only say what a field means.
#include <cstdint>
#include <string>

namespace velkaro {

// The range of a numeric field as its up-down gives it.
struct TFieldRange {
  int16_t Min;
  int16_t Max;
  int16_t Increment;
};

struct TRenameSet {
  // Numbers, in set-file order. The initial values are checked against the
  // start values of SetFields.h when that header compiles.
  int16_t InsertSpace = 0;      // position after which a space goes in; 0 = off
  int16_t LoescheAnfang = 0;    // characters dropped at the start
  int16_t ChangeNum = 3;        // least digits of the automatic number
  int16_t ChangeTime = 1000;    // preview delay in ms
  // Texts: byte strings, empty allowed.
  std::string KillAnfang;       // cut the start up to each of these characters
  std::string KillEnde;         // cut the end from each of these characters
  std::string KillChar;         // characters removed wherever they stand
  std::string ER;               // characters replaced ...
  std::string DU;               // ... one for one by these
  // Switches.
  bool Trennen = false;         // space before capitals
  bool gross = false;           // capitalise the first letter of every word
  bool Upper = false;           // everything in capitals
  bool AutoVerzeichnis = true;  // every file into a new subfolder
  bool AutoNum = false;         // append a unique number
  bool AutoUpdate = false;      // preview by itself after a change
  bool AutoDel = false;         // drop handled entries from the list
  bool Tauschen = false;        // first word to the end
  bool Umbenennen = false;      // rename as well as move
  // Not stored in a set file.
  int16_t LoescheEnde = 0;      // characters dropped at the end

  bool operator==(const TRenameSet&) const = default;
};

// Every field but Umbenennen back to its reset value (the start values).
void ResetSet(TRenameSet& set);

// A value as the field's up-down would hold it: clamped into [Min, Max].
int16_t ClampToRange(int32_t value, const TFieldRange& range);

}  // namespace velkaro
