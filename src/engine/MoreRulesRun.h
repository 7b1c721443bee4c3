#pragma once
// The rules beside the Set, made ready for one run of the pipeline: every
// pattern compiled once (with JIT), the transliterators opened when first
// needed. They work at one slot of the pipeline, on the base as UTF-8 bytes.
#include <string>
#include <vector>

#include "engine/MoreRules.h"
#include "engine/ReplaceRow.h"
#include "engine/Transliterator.h"

namespace velkaro {

class TMoreRulesRun {
 public:
  explicit TMoreRulesRun(const TMoreRules& rules);

  // Whether Apply can change a base at all.
  bool ChangesText() const { return changesText_; }
  bool AllLetters() const { return allLetters_; }

  // The rows in order, each on the result of the one before, then the
  // umlauts, then the Latin letters.
  void Apply(std::string& base);

  // Per row: the German text of a pattern that does not compile, else empty.
  std::vector<std::string> Errors() const;
  // Per row: whether the match limit (or another match error) stopped it on
  // some name of this run.
  const std::vector<bool>& FailedRows() const { return failed_; }

 private:
  std::vector<TCompiledRow> rows_;
  std::vector<bool> failed_;
  std::vector<TTransliterator> scripts_;
  bool changesText_ = false;
  bool allLetters_ = false;
};

}  // namespace velkaro
