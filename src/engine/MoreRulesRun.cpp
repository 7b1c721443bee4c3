/*
 * Compiles the replace rows and picks the transliterations once, then runs them over each base:
 * the rows in order, then the scripts on their result.
 */
#include "engine/MoreRulesRun.h"

namespace velkaro {

TMoreRulesRun::TMoreRulesRun(const TMoreRules& rules)
    : failed_(rules.Rows.size(), false), allLetters_(rules.AllLetters) {
  rows_.reserve(rules.Rows.size());
  for (const TReplaceRow& row : rules.Rows) {
    rows_.emplace_back(row);
    changesText_ = changesText_ || !rows_.back().DoesNothing();
  }
  // Umlauts first: "Müller" is "Mueller", which the Latin letters would make "Muller".
  if (rules.SpellOutUmlauts) scripts_.emplace_back(TTransliteration::SpellOutUmlauts);
  if (rules.Latin) scripts_.emplace_back(TTransliteration::Latin);
  // AllLetters is kept apart in allLetters_ and does not count as a text change here.
  changesText_ = changesText_ || !scripts_.empty();
}

// A failed row does not stop the later ones, and its flag stays set for the bases that follow.
void TMoreRulesRun::Apply(std::string& base) {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Apply(base) == TRowResult::Failed) failed_[i] = true;
  for (const TTransliterator& script : scripts_) script.Apply(base);
}

std::vector<std::string> TMoreRulesRun::Errors() const {
  std::vector<std::string> errors;
  errors.reserve(rows_.size());
  for (const TCompiledRow& row : rows_) errors.push_back(row.Error());
  return errors;
}

}  // namespace velkaro
