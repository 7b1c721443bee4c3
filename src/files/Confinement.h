#pragma once
// Whether a path a batch is about to hand to the system stays inside the
// folder the user chose. The apply commands ask before every move and every
// folder they create; the list's clash marks may ask the same question. Pure:
// it looks only at the two strings, never at the disk.
#include <string>
#include <string_view>

namespace velkaro {

enum class TConfinement {
  Inside,        // a place inside the folder
  Outside,       // above or beside it: a ".." element, or not below it at all
  FolderItself,  // nothing after the folder: no name for the file or folder
};

// Checks `path` (a target or a folder to create, as the batch builds it)
// against `folder` (the chosen folder F, with or without its closing
// delimiter). The part after F is split at the delimiter: empty and "."
// elements name no place of their own (F + "/" + "x" is F's own "x"), any ".."
// element leaves F. A path that does not begin with F, such as an absolute
// path elsewhere or a relative one, is Outside; one that names F itself is
// FolderItself.
TConfinement CheckInsideFolder(std::string_view folder, std::string_view path);

// The German reason the error dialog shows in place of the system's text;
// empty for Inside.
std::string ConfinementText(TConfinement confinement);

}  // namespace velkaro
