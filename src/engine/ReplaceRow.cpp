#include "engine/ReplaceRow.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>
#include <vector>

#include "engine/Text.h"

namespace velkaro {

struct TCompiledRow::TPcre {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_match_data* match = nullptr;
  bool jit = false;
  // The replacement taken apart once: literal text, or a group's number.
  struct TPart {
    std::string literal;
    int group = -1;
  };
  std::vector<TPart> parts;
  // The result of the last substitution, kept to reuse its storage.
  mutable std::string out;

  int matchAt(const std::string& subject, std::size_t offset, uint32_t options) const {
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    return jit ? pcre2_jit_match(code, bytes, subject.size(), offset, options, match, context)
               : pcre2_match(code, bytes, subject.size(), offset, options, match, context);
  }

  ~TPcre() {
    pcre2_match_data_free(match);
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

namespace {

const char* PatternErrorReason(int code) {
  switch (code) {
    case 101: return "\\ am Ende des Ausdrucks";
    case 102: return "\\c am Ende des Ausdrucks";
    case 103: return "unbekanntes Zeichen nach \\";
    case 104: return "Zahlen in falscher Reihenfolge in {}";
    case 105: return "Zahl in {} zu groß";
    case 106: return "fehlende ] am Ende einer Zeichenklasse";
    case 108: return "Bereich in falscher Reihenfolge in einer Zeichenklasse";
    case 109: return "Wiederholungszeichen ohne etwas, das sich wiederholen lässt";
    case 114: return "fehlende schließende Klammer )";
    case 115: return "Verweis auf eine Gruppe, die es nicht gibt";
    case 122: return "schließende Klammer ) ohne öffnende";
    case 124: return "unbekanntes Zeichen nach (?";
    case 125: return "Rückschau ohne feste Länge";
    case 142: return "Fehler im Namen einer Gruppe";
    case 143: return "zwei Gruppen mit demselben Namen";
    default: return "ungültiger Ausdruck";
  }
}

// Checks the replacement's $ references against the pattern's groups, so a
// wrong one shows when the row is typed, not when a name first matches.
std::string ReplacementError(const pcre2_code* code, const std::string& replacement) {
  uint32_t groups = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    if (replacement[i] != '$') continue;
    if (i + 1 >= replacement.size()) return "Ersetzen: $ am Ende";
    const char next = replacement[i + 1];
    if (next == '$') {
      ++i;
      continue;
    }
    std::string name;
    if (next == '{') {
      const std::size_t close = replacement.find('}', i + 2);
      if (close == std::string::npos) return "Ersetzen: unvollständiges ${...}";
      name = replacement.substr(i + 2, close - i - 2);
      i = close;
    } else if (isDigit(next)) {
      std::size_t end = i + 1;
      while (end < replacement.size() && isDigit(replacement[end])) ++end;
      name = replacement.substr(i + 1, end - i - 1);
      i = end - 1;
    } else {
      return "Ersetzen: nach $ fehlt die Nummer oder der Name einer Gruppe";
    }
    if (name.empty()) return "Ersetzen: leeres ${}";
    bool numeric = true;
    for (const char c : name) numeric = numeric && isDigit(c);
    const bool known =
        numeric ? (name.size() < 6 && static_cast<uint32_t>(std::stoul(name)) <= groups)
                : pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(name.c_str())) >= 0;
    if (!known) return "Ersetzen: die Gruppe $" + (numeric ? name : "{" + name + "}") + " gibt es nicht";
  }
  return {};
}

// The replacement's parts; ReplacementError has checked it.
std::vector<TCompiledRow::TPcre::TPart> ReplacementParts(const pcre2_code* code, const std::string& replacement,
                                                         bool literal) {
  std::vector<TCompiledRow::TPcre::TPart> parts(1);
  if (literal) {
    parts[0].literal = replacement;
    return parts;
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    if (replacement[i] != '$' || i + 1 >= replacement.size()) {
      parts.back().literal.push_back(replacement[i]);
      continue;
    }
    if (replacement[i + 1] == '$') {
      parts.back().literal.push_back('$');
      ++i;
      continue;
    }
    std::string name;
    if (replacement[i + 1] == '{') {
      const std::size_t close = replacement.find('}', i + 2);
      name = replacement.substr(i + 2, close - i - 2);
      i = close;
    } else {
      std::size_t end = i + 1;
      while (end < replacement.size() && isDigit(replacement[end])) ++end;
      name = replacement.substr(i + 1, end - i - 1);
      i = end - 1;
    }
    const int group = isDigit(name[0]) ? std::stoi(name)
                                       : pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
    parts.push_back({{}, group});
    parts.push_back({});
  }
  return parts;
}

// One character on from at: a stray byte is one character, as everywhere.
std::size_t NextCharacter(const std::string& s, std::size_t at) {
  ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

std::string PatternErrorText(int code, std::size_t offset) {
  return "Fehler an Stelle " + std::to_string(offset + 1) + ": " + PatternErrorReason(code);
}

TCompiledRow::TCompiledRow(const TReplaceRow& row, uint32_t matchLimit) : find_(row.Find), replace_(row.Replace) {
  if (row.Find.empty()) {
    nothing_ = true;
    return;
  }
  if (!row.Regular && row.MatchCase) return;  // a byte search needs nothing compiled

  // Names need not be valid UTF-8: a stray byte then simply matches nothing.
  // \w, \d and \b know every script; a literal text has no classes (and
  // PCRE2 takes no UCP with it), its case is folded by UTF mode alone.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  options |= row.Regular ? PCRE2_UCP : PCRE2_LITERAL;
  if (!row.MatchCase) options |= PCRE2_CASELESS;
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(row.Find.data()), row.Find.size(), options,
                                       &code, &offset, nullptr);
  if (!compiled) {
    nothing_ = true;
    error_ = PatternErrorText(code, CharCount(std::string_view(row.Find).substr(0, offset)));
    return;
  }
  pcre_ = std::make_unique<TPcre>();
  pcre_->code = compiled;
  if (row.Regular) {
    error_ = ReplacementError(compiled, row.Replace);
    if (!error_.empty()) {
      nothing_ = true;
      pcre_.reset();
      return;
    }
  }
  pcre_->parts = ReplacementParts(compiled, row.Replace, !row.Regular);
  // Without JIT (a machine that lacks it) the interpreter gives the same result.
  pcre_->jit = pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE) == 0;
  pcre_->context = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(pcre_->context, matchLimit);
  pcre2_set_depth_limit(pcre_->context, matchLimit);
  pcre_->match = pcre2_match_data_create_from_pattern(compiled, nullptr);
}

TCompiledRow::~TCompiledRow() = default;
TCompiledRow::TCompiledRow(TCompiledRow&&) noexcept = default;
TCompiledRow& TCompiledRow::operator=(TCompiledRow&&) noexcept = default;

TRowResult TCompiledRow::Apply(std::string& name) const {
  if (nothing_) return TRowResult::Unchanged;
  if (!pcre_) {
    std::size_t at = name.find(find_);
    if (at == std::string::npos) return TRowResult::Unchanged;
    std::string out;
    std::size_t from = 0;
    for (; at != std::string::npos; at = name.find(find_, from)) {
      out.append(name, from, at - from).append(replace_);
      from = at + find_.size();
    }
    out.append(name, from);
    name = std::move(out);
    return TRowResult::Changed;
  }
  // Every match from left to right, as Perl's s///g: after an empty match
  // the next one must not be empty at the same place, else the search moves
  // on by one character. pcre2_substitute does the same, but parses the
  // replacement again for every name.
  const TPcre& p = *pcre_;
  std::string& out = p.out;
  out.clear();
  std::size_t copied = 0, offset = 0;
  uint32_t options = 0;
  bool any = false;
  while (offset <= name.size()) {
    const int rc = p.matchAt(name, offset, options);
    if (rc == PCRE2_ERROR_NOMATCH) {
      if (options == 0) break;
      // No non-empty match here: one character on, and search again freely.
      offset = NextCharacter(name, offset);
      options = 0;
      continue;
    }
    if (rc < 0) return TRowResult::Failed;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(p.match);
    const std::size_t start = ovector[0], end = ovector[1];
    out.append(name, copied, start - copied);
    for (const TPcre::TPart& part : p.parts) {
      out += part.literal;
      if (part.group >= 0 && part.group < rc && ovector[2 * part.group] != PCRE2_UNSET)
        out.append(name, ovector[2 * part.group], ovector[2 * part.group + 1] - ovector[2 * part.group]);
    }
    copied = end;
    any = true;
    offset = end;
    options = start == end ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
  }
  if (!any) return TRowResult::Unchanged;
  out.append(name, copied, std::string::npos);
  name.swap(out);
  return TRowResult::Changed;
}

}  // namespace velkaro
