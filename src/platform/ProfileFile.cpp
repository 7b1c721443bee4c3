/*
 * Holds a profile as its plain text lines and works out their meaning anew on every query, so an
 * edit has no index to keep in step. Parse splits the text into lines and Serialize joins them
 * again. A lookup finds the section's range, then the key's line within it, and decodes the value
 * only at the end. Edits build a new key line, encoding the value so that the same decoder gives
 * it back, and leave the other lines' text alone.
 */
#include "platform/ProfileFile.h"


namespace velkaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class TLineKind { Other, Section, Key };

struct TLineInfo {
  TLineKind Kind = TLineKind::Other;
  std::string_view Name;      // section or key name, trimmed
  std::string_view RawValue;  // after "=", trimmed, still in its stored form
};

// A CR counts as a blank, so a CR left from a doubled line end never reaches a value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only a to z are folded; bytes outside ASCII must match exactly, so an accented letter differs
// from its capital.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

// The views in the result point into line and hold only while that string lives unchanged. The
// first "=" splits, so "a=b=c" is key "a" with value "b=c". A ";" starts a comment only as the
// first non-blank character; later in a line it belongs to the value. A header without "]" takes
// the rest of the line as its name.
TLineInfo classify(std::string_view line) {
  const std::string_view text = trim(line);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    const std::string_view inner = text.substr(1);
    return {TLineKind::Section, trim(inner.substr(0, inner.find(']'))), {}};
  }
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return {};
  return {TLineKind::Key, trim(text.substr(0, eq)), trim(text.substr(eq + 1))};
}

bool isQuoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// One pass from left to right, skipping both characters of an escape, so a doubled backslash
// followed by n gives a backslash and an n, not a line break. Unquoted text is returned without
// looking for escapes.
std::string decodeValue(std::string_view raw) {
  if (!isQuoted(raw)) return std::string(raw);
  const std::string_view inner = raw.substr(1, raw.size() - 2);
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    const char next = i + 1 < inner.size() ? inner[i + 1] : '\0';
    if (inner[i] == '\\' && (next == '\\' || next == '"' || next == 'n' || next == 'r')) {
      out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
      ++i;
    } else {
      out.push_back(inner[i]);  // any other backslash is a plain one, as in C:\Fotos
    }
  }
  return out;
}

// A value already in double quotes needs a second pair, or decodeValue would strip its own.
// Backslashes or inner quotes alone need none, as escapes count only inside quotes. The empty
// check must come first, because front() and back() need a character.
bool needsQuotes(std::string_view v) {
  if (v.empty()) return false;
  return v.find_first_of("\r\n") != std::string_view::npos || isBlank(v.front()) ||
         isBlank(v.back()) || isQuoted(v);
}

std::string encodeValue(std::string_view v) {
  if (!needsQuotes(v)) return std::string(v);
  std::string out = "\"";
  for (const char c : v) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::string keyLine(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + encodeValue(value);
}

// [first, end) of the lines of the first section of that name, first being
// the header's index; nullopt when there is none.
struct TRange {
  size_t Header;
  size_t End;
};

// End is the next header of any name, or the line count, so the range takes in blank lines and
// comments before that header. Keys above the first header belong to no section.
std::optional<TRange> findSection(const std::vector<std::string>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const TLineInfo info = classify(lines[i]);
    if (info.Kind != TLineKind::Section || !sameName(info.Name, section)) continue;
    size_t end = i + 1;
    while (end < lines.size() && classify(lines[end]).Kind != TLineKind::Section) ++end;
    return TRange{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<std::string>& lines, const TRange& range,
                              std::string_view key) {
  for (size_t i = range.Header + 1; i < range.End; ++i) {
    const TLineInfo info = classify(lines[i]);
    if (info.Kind == TLineKind::Key && sameName(info.Name, key)) return i;
  }
  return std::nullopt;
}

}  // namespace

TProfileFile TProfileFile::Parse(std::string_view content) {
  TProfileFile profile;
  if (content.starts_with(kByteOrderMark)) {
    profile.byteOrderMark_ = true;
    content.remove_prefix(kByteOrderMark.size());
  }
  // The first line end found decides for the whole file: Serialize puts it after every line, the
  // last included, so mixed ends become uniform. Text without a line feed keeps the default "\n".
  bool firstEnd = true;
  while (!content.empty()) {
    const auto nl = content.find('\n');
    std::string_view line = content.substr(0, nl);
    if (nl != std::string_view::npos && firstEnd) {
      profile.lineEnd_ = line.ends_with('\r') ? "\r\n" : "\n";
      firstEnd = false;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    profile.lines_.emplace_back(line);
    content.remove_prefix(nl == std::string_view::npos ? content.size() : nl + 1);
  }
  return profile;
}

TProfileFile::TLoadResult TProfileFile::Load(const std::string& path, std::size_t maxBytes) {
  *this = TProfileFile();
  std::string content;
  switch (ReadRegularFile(path, content, maxBytes).Result) {
    case TReadResult::Ok: break;
    case TReadResult::Missing: return TLoadResult::Missing;
    default: return TLoadResult::Unreadable;
  }
  *this = Parse(content);
  return TLoadResult::Read;
}

std::string TProfileFile::Serialize() const {
  std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (const std::string& line : lines_) out.append(line).append(lineEnd_);
  return out;
}

TAtomicWriteStatus TProfileFile::Save(const std::string& path) const {
  return WriteFileAtomically(path, Serialize());
}

bool TProfileFile::SectionExists(std::string_view section) const {
  return findSection(lines_, section).has_value();
}

TProfileKeys TProfileFile::ReadSection(std::string_view section) const {
  TProfileKeys keys;
  const auto range = findSection(lines_, section);
  if (!range) return keys;
  // A repeated key is returned each time it occurs, whereas ReadValue stops at the first.
  for (size_t i = range->Header + 1; i < range->End; ++i) {
    const TLineInfo info = classify(lines_[i]);
    if (info.Kind == TLineKind::Key) keys.emplace_back(info.Name, decodeValue(info.RawValue));
  }
  return keys;
}

std::optional<std::string> TProfileFile::ReadValue(std::string_view section, std::string_view key) const {
  const auto range = findSection(lines_, section);
  if (!range) return std::nullopt;
  const auto line = findKey(lines_, *range, key);
  if (!line) return std::nullopt;
  return decodeValue(classify(lines_[*line]).RawValue);
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  return ReadValue(section, key).value_or(std::string(fallback));
}

void TProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const auto range = findSection(lines_, section);
  if (!range) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(keyLine(key, value));
    return;
  }
  if (const auto line = findKey(lines_, *range, key)) {
    // The whole line is rebuilt, so the key takes the caller's spelling and blanks around "=" go.
    lines_[*line] = keyLine(key, value);
    return;
  }
  // Starting at the header puts the first key of an empty section right below it. With "[A]",
  // "x=1", a blank line and "[B]", after ends at 1 and the new key goes in at 2, ahead of the
  // blank line.
  size_t after = range->Header;
  for (size_t i = range->Header + 1; i < range->End; ++i)
    if (classify(lines_[i]).Kind == TLineKind::Key) after = i;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), keyLine(key, value));
}

void TProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  const auto range = findSection(lines_, section);
  if (!range) return;
  if (const auto line = findKey(lines_, *range, key))
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

// Lines are moved into kept, minus the section's keys, while insertAt follows the place for the
// new ones. For "[A]", "x=1", ";c", "y=2" it goes from 1 after the header to 2 at "y=2", so the
// new keys follow the comment.
void TProfileFile::ReplaceSection(std::string_view section, const TProfileKeys& keys) {
  std::vector<std::string> kept;
  kept.reserve(lines_.size() + keys.size());
  std::optional<size_t> insertAt;  // in kept: after the first section's header or last key
  bool inSection = false, inFirst = false;
  for (std::string& line : lines_) {
    // info views into line, so its name must be compared before the line is moved into kept.
    const TLineInfo info = classify(line);
    if (info.Kind == TLineKind::Section) {
      inSection = sameName(info.Name, section);
      // Once insertAt is set, a later section of the same name loses its keys but cannot shift the
      // place of insertion.
      inFirst = inSection && !insertAt;
      // The header itself is pushed only at the end of this pass, hence the one added.
      if (inFirst) insertAt = kept.size() + 1;
    } else if (info.Kind == TLineKind::Key && inSection) {
      if (inFirst) insertAt = kept.size();
      continue;
    }
    kept.push_back(std::move(line));
  }
  std::vector<std::string> added;
  // A missing section gets its header at the end of the file, even when keys is empty.
  if (!insertAt) {
    insertAt = kept.size();
    added.push_back("[" + std::string(section) + "]");
  }
  for (const auto& [key, value] : keys) added.push_back(keyLine(key, value));
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(*insertAt), added.begin(), added.end());
  lines_ = std::move(kept);
}

}  // namespace velkaro
