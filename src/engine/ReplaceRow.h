#pragma once
// One replacement row compiled for a run: PCRE2 in UTF mode with JIT for the
// regular rows and for plain rows that ignore case, a byte search otherwise.
// PCRE2 stays behind this header.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/MoreRules.h"

namespace velkaro {

// What a row did to one name.
enum class TRowResult : uint8_t {
  Unchanged,
  Changed,
  Failed,  // the match limit (or another match error) stopped it; the name is as before
};

// Enough for any file name against any sane pattern; a pattern that
// backtracks beyond it would freeze the preview.
inline constexpr uint32_t kRowMatchLimit = 100000;

class TCompiledRow {
 public:
  explicit TCompiledRow(const TReplaceRow& row, uint32_t matchLimit = kRowMatchLimit);
  ~TCompiledRow();
  TCompiledRow(TCompiledRow&&) noexcept;
  TCompiledRow& operator=(TCompiledRow&&) noexcept;

  // Empty when the row compiled; else the German text shown beside it. A row
  // that did not compile, or has nothing to find, does nothing.
  const std::string& Error() const { return error_; }
  bool DoesNothing() const { return nothing_; }

  // Replaces in name (UTF-8 or not: a byte outside a valid sequence matches
  // no character). On Failed, name is left as it was.
  TRowResult Apply(std::string& name) const;

  struct TPcre;  // the compiled pattern and what a match needs, in the .cpp

 private:
  std::unique_ptr<TPcre> pcre_;  // null for a plain row that matches case
  std::string find_, replace_;
  std::string error_;
  bool nothing_ = false;
};

// Why a pattern does not compile, in German: the PCRE2 error code and the
// character position where it was found.
std::string PatternErrorText(int code, std::size_t offset);

}  // namespace velkaro
