#pragma once
// The placeholders of a series template: "<Name>" or "<Name:Format>" for a
// value taken from each file. Only the names of the table are placeholders;
// any other text in angle brackets is plain text, so older templates keep
// their meaning.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileFacts.h"

namespace velkaro {

enum class TPlaceholder {
  Aufnahme, Geaendert,                                 // dates, with a format
  Kamera, Hersteller, Objektiv, Breite, Hoehe,         // photo
  Interpret, Album, Titel, Jahr, Genre, Titelnummer,   // audio ("Titelnummer:##" pads)
  Ordner,                                              // the chosen folder's name
};

struct TPlaceholderInfo {
  TPlaceholder Kind;
  const char* Name;         // as written between the brackets
  const char* Description;  // for the dialog's menu and the command line's help
};

// Every placeholder in the order the menu and the help list them.
std::span<const TPlaceholderInfo> AllPlaceholders();
const char* PlaceholderName(TPlaceholder kind);

// --- A parsed template --------------------------------------------------------
struct TTemplatePart {
  TPlaceholder Kind;
  std::string Format;  // a date's format (default JJJJ-MM-TT) or the "#" run of Titelnummer
};

// The template with each placeholder squeezed to one slot: Masked holds a NUL
// byte there and Slot[i] the index into Parts (-1 for the template's own
// characters), so "." "#" and "*" inside a placeholder belong to it.
struct TParsedTemplate {
  std::string Masked;
  std::vector<int> Slot;
  std::vector<TTemplatePart> Parts;

  // Whether a value needs the file read (every placeholder but <Ordner>).
  bool ReadsFiles() const;
};
TParsedTemplate ParseTemplate(std::string_view pattern);

// --- Values -------------------------------------------------------------------
// JJJJ, JJ, MM, TT, hh, mm, ss are replaced; everything else is copied.
std::string FormatDate(const TDateTime& time, std::string_view format);
// "/" and control characters become "-", runs of white space one space, trimmed.
std::string FitForFileName(std::string_view value);
// <Ordner>'s value: the folder's last element ("/fotos/Urlaub/" gives "Urlaub").
std::string FolderNameOf(std::string_view folder);
// The value of part for a file, fit for a file name; nothing when the file
// has none (an empty text counts as none) or its facts are not known.
std::optional<std::string> PlaceholderValue(const TTemplatePart& part, const TFileFacts* facts,
                                            std::string_view folderName);
// The same value appended to out; false (out unchanged) when there is none.
bool AppendPlaceholderValue(std::string& out, const TTemplatePart& part, const TFileFacts* facts,
                            std::string_view folderName);

}  // namespace velkaro
