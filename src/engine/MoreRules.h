#pragma once
// The rules beside the Set: search-and-replace rows, the two transliterations
// and case for every letter. A plain value like the Set; with none of them on,
// the pipeline works exactly as without them.
#include <string>
#include <vector>

namespace velkaro {

// One row of "Suchen" / "Ersetzen". A plain row replaces every occurrence of
// Find; a regular one is a Perl-style pattern whose replacement may name
// groups as $1..$9, ${name} and $0.
struct TReplaceRow {
  std::string Find;
  std::string Replace;
  bool Regular = false;   // "regulärer Ausdruck"
  bool MatchCase = true;  // "Groß/klein beachten"

  bool operator==(const TReplaceRow&) const = default;
};

struct TMoreRules {
  std::vector<TReplaceRow> Rows{};  // applied in order, each on the result of the one before
  bool SpellOutUmlauts = false;   // "Umlaute ausschreiben": ä -> ae ... ß -> ss
  bool Latin = false;             // "in lateinische Buchstaben": any script to plain ASCII
  bool AllLetters = false;        // "Groß-/Kleinschreibung für alle Buchstaben"

  bool operator==(const TMoreRules&) const = default;
  // Whether anything here can change a name (or a set file).
  bool AnyOn() const { return !Rows.empty() || SpellOutUmlauts || Latin || AllLetters; }
};

}  // namespace velkaro
