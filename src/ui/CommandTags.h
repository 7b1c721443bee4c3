#pragma once
// The tags of the main window's controls. BClick tells its commands apart by
// the sender's tag alone, so each value is named here once and nowhere else.
#include <QObject>
#include <QVariant>

namespace velkaro {

enum class TCommandTag : int {
  None = 0,  // in no row: runs only the closing step

  Reset = 101,     // button Reset, F10
  Apply = 104,     // button Aktion: ApplyChanges
  Load = 105,      // button Laden, Ctrl+L
  Save = 106,      // button Speichern, Ctrl+S
  Folders = 107,   // button Verzeichnisse: CreateTargetFolders
  Series = 108,    // button RenameFiles: the series dialog

  Stale = 200,     // the rule inputs, the option boxes, the list: the preview is stale

  // The option labels: each toggles the box beside it.
  TrennenLabel = 207,
  grossLabel = 208,
  UpperLabel = 209,
  AutoUpdateLabel = 210,
  AutoNumLabel = 211,
  AutoVerzeichnisLabel = 212,
  AutoDelLabel = 213,
  UmbenennenLabel = 214,
  TauschenLabel = 215,

  Dir = 300,              // tool button Dir, F2: choose a folder and list it
  Preview = 301,          // tool button UpdateList, the timer, F5
  CheckAll = 302,         // WahlAlle, Ctrl+A
  CheckSelected = 303,    // WahlMark
  UncheckAll = 304,       // AbwahlAlle
  UncheckSelected = 305,  // AbwahlMark
  RemoveSelected = 306,   // EntfList
  // The two keys of these act only where no editable text has the focus: in
  // a text they belong to the text's own undo (see FormKeyUp).
  Undo = 307,             // tool button Rueckgaengig, Ctrl+Z: takes back the folder's newest batch
  Redo = 308,             // tool button Wiederherstellen, Ctrl+Y, Ctrl+Shift+Z: makes the newest undo again
  MoreRules = 309,        // tool button WeitereRegeln: the dialog of the rules beside the Set
};

inline constexpr TCommandTag kFirstOptionLabel = TCommandTag::TrennenLabel;
inline constexpr TCommandTag kLastOptionLabel = TCommandTag::TauschenLabel;
inline constexpr int kOptionLabelCount =
    static_cast<int>(kLastOptionLabel) - static_cast<int>(kFirstOptionLabel) + 1;

constexpr bool IsOptionLabel(TCommandTag tag) { return tag >= kFirstOptionLabel && tag <= kLastOptionLabel; }

// Where an option label's box is kept: 0 for the first label tag.
constexpr int OptionLabelIndex(TCommandTag tag) {
  return static_cast<int>(tag) - static_cast<int>(kFirstOptionLabel);
}

// The tag lives in the control's "Tag" property, as an int.
inline void SetTag(QObject* object, TCommandTag tag) { object->setProperty("Tag", static_cast<int>(tag)); }

inline TCommandTag TagOf(const QObject* sender) {
  return sender ? static_cast<TCommandTag>(sender->property("Tag").toInt()) : TCommandTag::None;
}

}  // namespace velkaro
