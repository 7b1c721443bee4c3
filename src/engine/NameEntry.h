#pragma once
// One row of the entry list. It lives here, beside the pipeline that fills its
// columns, so the engine needs nothing from the file layer.
#include <cstdint>

#include "engine/EntryText.h"

namespace velkaro {

// Why a checked row's move would fail or do nothing, as the last preview found
// it (files/ClashMarks fills it in; the engine never reads it).
enum class TClash : std::uint8_t {
  None,          // the move goes through
  SameAsSource,  // nothing would change: a softer mark than the others
  Exists,        // the target is taken and this batch does not free it
  Duplicate,     // an earlier row of the batch has the same target
  NotAllowed,    // outside the folder: not below it, or through a folder that is a link
  EmptyName,     // no name at all
  TooLong,       // a name longer than the file system takes
  Slash,         // the new name (or the subfolder's) holds a delimiter: it would be two names
  NotAName,      // "." or "..", or a name holding a NUL
  Denied,        // the target's subfolder takes no new names from this user
};

struct TNameEntry {
  TEntryText CurrentName;   // column "Original": the file's name in the current folder
  TEntryText NewName;       // column "Neu"
  TEntryText TargetFolder;  // column "mit Verzeichnis"
  bool Checked = false;      // takes part in preview and apply
  bool Selected = false;     // mirrors the list view's selection
  TClash Clash = TClash::None;
};

}  // namespace velkaro
