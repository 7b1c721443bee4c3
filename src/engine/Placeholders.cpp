#include "engine/Placeholders.h"

#include <array>

#include "platform/Path.h"

namespace velkaro {

namespace {

constexpr std::string_view kDefaultDateFormat = "JJJJ-MM-TT";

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
  const std::string_view name = inside.substr(0, colon);
  const bool hasFormat = colon != std::string_view::npos;
  const std::string_view format = hasFormat ? inside.substr(colon + 1) : std::string_view();
  for (const TPlaceholderInfo& info : kPlaceholders) {
    if (name != info.Name) continue;
    if (isDate(info.Kind)) {
      if (hasFormat && format.empty()) return std::nullopt;
      return TTemplatePart{info.Kind, std::string(hasFormat ? format : kDefaultDateFormat)};
    }
    if (info.Kind == TPlaceholder::Titelnummer && hasFormat) {
      if (!allHashes(format)) return std::nullopt;
      return TTemplatePart{info.Kind, std::string(format)};
    }
    if (hasFormat) return std::nullopt;
    return TTemplatePart{info.Kind, {}};
  }
  return std::nullopt;
}

void appendPadded(std::string& out, int64_t value, size_t width) {
  const std::string written = std::to_string(value);
  if (width > written.size()) out.append(width - written.size(), '0');
  out.append(written);
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<std::string> text(const std::string& value) {
  std::string fit = FitForFileName(value);
  if (fit.empty()) return std::nullopt;
  return fit;
}

std::optional<std::string> number(const std::optional<int64_t>& value, size_t width = 0) {
  if (!value) return std::nullopt;
  std::string out;
  appendPadded(out, *value, width);
  return out;
}

std::optional<std::string> date(const std::optional<TDateTime>& value, const std::string& format) {
  if (!value) return std::nullopt;
  return FitForFileName(FormatDate(*value, format));
}

}  // namespace

std::span<const TPlaceholderInfo> AllPlaceholders() { return kPlaceholders; }

const char* PlaceholderName(TPlaceholder kind) {
  for (const TPlaceholderInfo& info : kPlaceholders)
    if (info.Kind == kind) return info.Name;
  return "";
}

bool TParsedTemplate::ReadsFiles() const {
  for (const TTemplatePart& part : Parts)
    if (part.Kind != TPlaceholder::Ordner) return true;
  return false;
}

TParsedTemplate ParseTemplate(std::string_view pattern) {
  TParsedTemplate parsed;
  parsed.Masked.reserve(pattern.size());
  parsed.Slot.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '<') {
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
  struct Field { std::string_view Code; int Value; size_t Width; };
  const Field fields[] = {
      {"JJJJ", time.Year, 4}, {"JJ", time.Year % 100, 2}, {"MM", time.Month, 2}, {"TT", time.Day, 2},
      {"hh", time.Hour, 2},   {"mm", time.Minute, 2},     {"ss", time.Second, 2},
  };
  std::string out;
  for (size_t i = 0; i < format.size();) {
    bool matched = false;
    for (const Field& f : fields) {
      if (format.substr(i, f.Code.size()) != f.Code) continue;
      appendPadded(out, f.Value, f.Width);
      i += f.Code.size();
      matched = true;
      break;
    }
    if (!matched) out.push_back(format[i++]);
  }
  return out;
}

std::string FitForFileName(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool pendingSpace = false;
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (isSpace(c)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    out.push_back(c == '/' || c < 0x20 || c == 0x7F ? '-' : ch);
  }
  return out;
}

std::string FolderNameOf(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == kPathDelimiter) folder.remove_suffix(1);
  const size_t last = folder.rfind(kPathDelimiter);
  return std::string(last == std::string_view::npos ? folder : folder.substr(last + 1));
}

std::optional<std::string> PlaceholderValue(const TTemplatePart& part, const TFileFacts* facts,
                                            std::string_view folderName) {
  if (part.Kind == TPlaceholder::Ordner) return text(std::string(folderName));
  if (!facts) return std::nullopt;
  switch (part.Kind) {
    case TPlaceholder::Aufnahme: return date(facts->TakenOrModified(), part.Format);
    case TPlaceholder::Geaendert: return date(facts->Modified, part.Format);
    case TPlaceholder::Kamera: return text(facts->Camera);
    case TPlaceholder::Hersteller: return text(facts->Make);
    case TPlaceholder::Objektiv: return text(facts->Lens);
    case TPlaceholder::Breite: return number(facts->Width);
    case TPlaceholder::Hoehe: return number(facts->Height);
    case TPlaceholder::Interpret: return text(facts->Artist);
    case TPlaceholder::Album: return text(facts->Album);
    case TPlaceholder::Titel: return text(facts->Title);
    case TPlaceholder::Jahr: return number(facts->Year);
    case TPlaceholder::Genre: return text(facts->Genre);
    case TPlaceholder::Titelnummer: return number(facts->Track, part.Format.size());
    case TPlaceholder::Ordner: break;
  }
  return std::nullopt;
}

}  // namespace velkaro
