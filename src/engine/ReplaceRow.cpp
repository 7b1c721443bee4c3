#include "engine/ReplaceRow.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

#include "engine/Text.h"

namespace velkaro {

struct TCompiledRow::TPcre {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_match_data* match = nullptr;
  uint32_t options = 0;
  // The result of the last substitution, kept to reuse its storage.
  mutable std::string out;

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
  pcre_->options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
  if (!row.Regular) {
    pcre_->options |= PCRE2_SUBSTITUTE_LITERAL;
  } else {
    error_ = ReplacementError(compiled, row.Replace);
    if (!error_.empty()) {
      nothing_ = true;
      pcre_.reset();
      return;
    }
  }
  // Without JIT (a machine that lacks it) the interpreter gives the same result.
  pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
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
  std::string& out = pcre_->out;
  if (out.size() < 2 * name.size() + 64) out.resize(2 * name.size() + 64);
  for (;;) {
    PCRE2_SIZE length = out.size();
    const int done = pcre2_substitute(pcre_->code, reinterpret_cast<PCRE2_SPTR>(name.data()), name.size(), 0,
                                      pcre_->options, pcre_->match, pcre_->context,
                                      reinterpret_cast<PCRE2_SPTR>(replace_.data()), replace_.size(),
                                      reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (done == PCRE2_ERROR_NOMEMORY) {
      out.resize(length);  // the length it needs
      continue;
    }
    if (done < 0) return TRowResult::Failed;
    if (done == 0) return TRowResult::Unchanged;
    name.assign(out.data(), length);
    return TRowResult::Changed;
  }
}

}  // namespace velkaro
