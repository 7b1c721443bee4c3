/*
 * Splits a name pattern into plain text and placeholders, and writes the value of a placeholder
 * for one file. ParseTemplate checks bracketed text against a fixed table and records the hits as
 * parts; AppendPlaceholderValue later takes one part with the file's facts or the folder name and
 * appends to the caller's string. Texts and dates pass through the same clean-up, so a slash or
 * control character in them does not reach the name. A false or empty result tells the caller that
 * there was no value to write.
 */
#include "engine/Placeholders.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/Path.h"

namespace velkaro {

namespace {

constexpr std::string_view kDefaultDateFormat = "JJJJ-MM-TT";

// Names are compared byte for byte, so a pattern has to use exactly this spelling, capitals and
// umlauts included. The array size has to match the rows, as a larger one would leave blank
// entries that the searches also visit.
constexpr std::array<TPlaceholderInfo, 14> kPlaceholders = {{
    {TPlaceholder::Aufnahme, "Aufnahme", "Aufnahmezeit (Format z. B. <Aufnahme:JJJJ-MM-TT hh.mm.ss>)"},
    {TPlaceholder::Geaendert, "Geändert", "Änderungszeit der Datei (Format wie bei <Aufnahme>)"},
    {TPlaceholder::Kamera, "Kamera", "Kameramodell"},
    {TPlaceholder::Hersteller, "Hersteller", "Kamerahersteller"},
    {TPlaceholder::Objektiv, "Objektiv", "Objektiv"},
    {TPlaceholder::Breite, "Breite", "Bildbreite in Pixeln"},
    {TPlaceholder::Hoehe, "Höhe", "Bildhöhe in Pixeln"},
    {TPlaceholder::Interpret, "Interpret", "Interpret"},
    {TPlaceholder::Album, "Album", "Album"},
    {TPlaceholder::Titel, "Titel", "Titel"},
    {TPlaceholder::Jahr, "Jahr", "Erscheinungsjahr"},
    {TPlaceholder::Genre, "Genre", "Genre"},
    {TPlaceholder::Titelnummer, "Titelnummer", "Titelnummer (<Titelnummer:##> mit Nullen davor)"},
    {TPlaceholder::Ordner, "Ordner", "Name des gewählten Ordners"},
}};

bool isDate(TPlaceholder kind) { return kind == TPlaceholder::Aufnahme || kind == TPlaceholder::Geaendert; }

bool allHashes(std::string_view s) { return !s.empty() && s.find_first_not_of('#') == std::string_view::npos; }

// The placeholder written between the brackets, or nothing when it is none.
std::optional<TTemplatePart> recognise(std::string_view inside) {
  const size_t colon = inside.find(':');
  // Without a colon, substr takes the whole text. Only the first colon separates, so
  // "<Aufnahme:hh:mm>" has the format "hh:mm".
  const std::string_view name = inside.substr(0, colon);
  const bool hasFormat = colon != std::string_view::npos;
  const std::string_view format = hasFormat ? inside.substr(colon + 1) : std::string_view();
  for (const TPlaceholderInfo& info : kPlaceholders) {
    if (name != info.Name) continue;
    if (isDate(info.Kind)) {
      // "<Aufnahme:>" is no placeholder and stays in the name as plain text; the default format
      // stands in only when the colon is missing too.
      if (hasFormat && format.empty()) return std::nullopt;
      return TTemplatePart{info.Kind, std::string(hasFormat ? format : kDefaultDateFormat)};
    }
    if (info.Kind == TPlaceholder::Titelnummer && hasFormat) {
      if (!allHashes(format)) return std::nullopt;
      // The hashes are kept as they are, because their count later serves as the minimum width.
      return TTemplatePart{info.Kind, std::string(format)};
    }
    // The remaining kinds take no format, so "<Titel:x>" stays plain text.
    if (hasFormat) return std::nullopt;
    return TTemplatePart{info.Kind, {}};
  }
  return std::nullopt;
}

// Written without a string of its own: a preview formats every row's date anew.
void appendPadded(std::string& out, int64_t value, size_t width) {
  // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room and
  // error needs no check.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const size_t written = static_cast<size_t>(end - digits);
  // width is a minimum and never shortens: 7 with width 3 gives "007", 123 with width 2 stays
  // "123".
  if (width > written) out.append(width - written, '0');
  out.append(digits, written);
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Two digits, the common case of every field but the year.
void appendTwo(std::string& out, int value) {
  if (value < 0 || value > 99) return appendPadded(out, value, 2);
  out.push_back(static_cast<char>('0' + value / 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

void appendFormatted(std::string& out, const TDateTime& time, std::string_view format) {
  // The codes are doubled letters: a look at the letter and the next one.
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    // The four-letter year has to be tried before the two-letter one; otherwise "JJJJ" would be
    // read as "JJ" twice and 2024 would come out as "2424".
    if (c == 'J' && format.substr(i, 4) == "JJJJ") {
      appendPadded(out, time.Year, 4);
      i += 4;
      continue;
    }
    // -1 stands for "no code here", which also covers doubled letters without a meaning. Case
    // matters: "MM" is the month, "mm" the minute.
    int value = -1;
    if (doubled) {
      switch (c) {
        case 'J': value = time.Year % 100; break;
        case 'M': value = time.Month; break;
        case 'T': value = time.Day; break;
        case 'h': value = time.Hour; break;
        case 'm': value = time.Minute; break;
        case 's': value = time.Second; break;
        default: break;
      }
    }
    // Only one byte is copied, so a code may begin at the very next one. In March "MMM" gives
    // "03M": the first two letters are the code, the third is text.
    if (value < 0) {
      out.push_back(format[i++]);
      continue;
    }
    appendTwo(out, value);
    i += 2;
  }
}

// Appends FitForFileName(value); false when nothing is left of it.
bool appendText(std::string& out, std::string_view value) {
  // out may already hold the start of a name, so leading spaces and the final result are judged
  // from this position, not from the start of the string.
  const size_t from = out.size();
  bool pendingSpace = false;
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    // This test comes before the one for control characters, so a tab or line break counts as a
    // space instead of becoming "-".
    if (isSpace(c)) {
      // A space is only noted here and written once another character follows. That drops spaces
      // at both ends and shrinks runs to one: "  a \t b " becomes "a b".
      pendingSpace = out.size() > from;
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole; "a/b" becomes "a-b".
    out.push_back(c == '/' || c < 0x20 || c == 0x7F ? '-' : ch);
  }
  return out.size() > from;
}

bool appendNumber(std::string& out, const std::optional<int64_t>& value, size_t width = 0) {
  // Only a missing number fails; a 0 that is present is written as "0".
  if (!value) return false;
  appendPadded(out, *value, width);
  return true;
}

// Whether FitForFileName would leave text as it is.
bool isFit(std::string_view text) {
  // These tests have to stay in step with appendText: whatever it would change must give false
  // here, or appendDate would keep the text unaltered. Tabs and line breaks are caught below as
  // control characters.
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
    if (c == ' ' && i + 1 < text.size() && text[i + 1] == ' ') return false;
  }
  return true;
}

bool appendDate(std::string& out, const std::optional<TDateTime>& value, const std::string& format) {
  if (!value) return false;
  // Most formats give a text already fit for a name; only the rest is made so.
  const size_t from = out.size();
  appendFormatted(out, *value, format);
  const std::string_view written = std::string_view(out).substr(from);
  if (!isFit(written)) {
    // written views the bytes of out, so the fitted copy has to be made before out is cut back.
    const std::string fitted = FitForFileName(written);
    out.resize(from);
    out.append(fitted);
  }
  // The date's presence alone decides: a format of a single space writes nothing and still gives
  // true, unlike an empty text in appendText.
  return true;
}

}  // namespace

std::span<const TPlaceholderInfo> AllPlaceholders() { return kPlaceholders; }

const char* PlaceholderName(TPlaceholder kind) {
  for (const TPlaceholderInfo& info : kPlaceholders)
    if (info.Kind == kind) return info.Name;
  return "";
}

// Only the folder's name is known without opening a file, so a pattern of plain text and <Ordner>
// gives false.
bool TParsedTemplate::ReadsFiles() const {
  for (const TTemplatePart& part : Parts)
    if (part.Kind != TPlaceholder::Ordner) return true;
  return false;
}

// Masked and Slot grow together, one entry per byte of plain text and one per placeholder.
// "a<Titel>b" gives Masked "a", NUL, "b" and Slot -1, 0, -1, where 0 is the index into Parts.
// Since a NUL in the pattern is copied as well, Slot is what tells a placeholder from text.
TParsedTemplate ParseTemplate(std::string_view pattern) {
  TParsedTemplate parsed;
  parsed.Masked.reserve(pattern.size());
  parsed.Slot.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '<') {
      // The nearest ">" may belong to a later bracket: in "a < b <Titel>" the first "<" encloses "
      // b <Titel", which is not recognised, and the second one then matches.
      const size_t close = pattern.find('>', i + 1);
      if (close != std::string_view::npos) {
        if (auto part = recognise(pattern.substr(i + 1, close - i - 1))) {
          parsed.Slot.push_back(static_cast<int>(parsed.Parts.size()));
          parsed.Parts.push_back(std::move(*part));
          parsed.Masked.push_back('\0');
          i = close + 1;
          continue;
        }
      }
    }
    // Not a placeholder: the "<" is plain text, and a placeholder may still
    // start right after it.
    parsed.Masked.push_back(pattern[i++]);
    parsed.Slot.push_back(-1);
  }
  return parsed;
}

std::string FormatDate(const TDateTime& time, std::string_view format) {
  std::string out;
  appendFormatted(out, time, format);
  return out;
}

std::string FitForFileName(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  appendText(out, value);
  return out;
}

std::string FolderNameOf(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == kPathDelimiter) folder.remove_suffix(1);
  // With the trailing delimiters gone, the rest after the last one is the name. A folder that is
  // nothing but the delimiter gives an empty name, and one without any delimiter is returned
  // whole.
  const size_t last = folder.rfind(kPathDelimiter);
  return std::string(last == std::string_view::npos ? folder : folder.substr(last + 1));
}

std::optional<std::string> PlaceholderValue(const TTemplatePart& part, const TFileFacts* facts,
                                            std::string_view folderName) {
  std::string value;
  if (!AppendPlaceholderValue(value, part, facts, folderName)) return std::nullopt;
  return value;
}

// When this returns false, out is as it was: the helpers fail before they append, or because
// nothing was appended.
bool AppendPlaceholderValue(std::string& out, const TTemplatePart& part, const TFileFacts* facts,
                            std::string_view folderName) {
  // The folder name needs no facts, so it is answered before the null check and works for a file
  // whose facts are missing.
  if (part.Kind == TPlaceholder::Ordner) return appendText(out, folderName);
  if (!facts) return false;
  switch (part.Kind) {
    case TPlaceholder::Aufnahme: return appendDate(out, facts->TakenOrModified(), part.Format);
    case TPlaceholder::Geaendert: return appendDate(out, facts->Modified, part.Format);
    case TPlaceholder::Kamera: return appendText(out, facts->Camera);
    case TPlaceholder::Hersteller: return appendText(out, facts->Make);
    case TPlaceholder::Objektiv: return appendText(out, facts->Lens);
    case TPlaceholder::Breite: return appendNumber(out, facts->Width);
    case TPlaceholder::Hoehe: return appendNumber(out, facts->Height);
    case TPlaceholder::Interpret: return appendText(out, facts->Artist);
    case TPlaceholder::Album: return appendText(out, facts->Album);
    case TPlaceholder::Titel: return appendText(out, facts->Title);
    case TPlaceholder::Jahr: return appendNumber(out, facts->Year);
    case TPlaceholder::Genre: return appendText(out, facts->Genre);
    // The format holds only hashes, so its length is the width: "##" writes track 7 as "07", and
    // no format means width 0 and "7".
    case TPlaceholder::Titelnummer: return appendNumber(out, facts->Track, part.Format.size());
    case TPlaceholder::Ordner: break;
  }
  return false;
}

}  // namespace velkaro
