#pragma once
// The clash marks of the common preview, fast: every source is a name of the
// listing F's names come from, and no target in F is one of them. Then no row
// waits for another, and a row's mark is its own, the disk's, or Duplicate
// for a target an earlier row has: one pass down the list with one table of
// the targets, no table of the sources, and no path built for a plain target.
// The marks are exactly the rules' (ClashRules).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/NameEntry.h"
#include "files/BatchTarget.h"
#include "files/ClashFolder.h"
#include "kit/FlatTable.h"

namespace velkaro {

// The pass's tables, kept by the caller from one preview to the next: a
// table as large as the list would cost more in page faults made anew each
// run than the lookups that use it.
struct TFastMarkTables {
  // 1 + the row that has the target in the low bits (0: free), the top of
  // the target's hash above them: four bytes a slot keep the table of a
  // large list in the nearer caches.
  struct TTarget {
    std::uint32_t Bits = 0;
    bool Used() const { return Bits != 0; }
  };
  TFlatTable<TTarget> Targets;
  struct TSpelled {
    std::uint32_t Row;
    TTargetKey Key;
  };
  std::vector<TSpelled> Spelled;    // the rows whose target had to be built, in order
  std::deque<std::string> Built;    // their paths
};

// Writes every entry's Clash (None for unchecked ones) and gives the number
// of clashes; nothing when a target in F is a name F holds, or the list has
// more rows than a slot can number, and the list is then for the rules. base is F ending in the delimiter.
std::optional<std::size_t> FastClashMarks(std::span<TNameEntry* const> entries, const std::string& base,
                                          bool intoSubfolder, std::size_t nameMax, const TClashFolder& folder,
                                          TFastMarkTables& tables);

// An entry's target read as the rules read it (ReadTarget), with the paths
// built for it kept in `built`; what FastClashMarks reads from the entry's
// own strings is the same.
TTargetRead ReadEntryTarget(const TNameEntry& entry, const std::string& base, bool intoSubfolder,
                            std::size_t nameMax, std::deque<std::string>& built);

}  // namespace velkaro
