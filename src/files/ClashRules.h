#pragma once
// The rules of the clash marks, over plain containers: what a batch will do
// with each of its moves, as the disk stands now. They mark every batch and
// every list the fast path (FastClashMarks) cannot, and they are what that
// path is tested against.
//
// In list order, a row whose target is wrong on its own keeps that mark; a
// row whose target an earlier row has is a Duplicate; a row whose target is
// another row's source waits for that row (its Holder), and goes through
// exactly when the holder does, round a cycle too; a target F holds, or that
// a subfolder rules out, stands in the way. Last, a subfolder whose name F
// holds as a file is free when an earlier row moves that file away.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/NameEntry.h"
#include "files/BatchTarget.h"

namespace velkaro {

inline constexpr std::size_t kNoRow = SIZE_MAX;

struct TClashAnalysis {
  std::vector<TClash> Marks;  // one per move, in the moves' order
  // For a move without a clash: the row whose source is its target (it must
  // move first), or kNoRow.
  std::vector<std::size_t> Holder;
  std::size_t ClashCount = 0;  // marks other than None and SameAsSource
};

// What the rules ask of the disk about F.
class IClashFolder {
 public:
  virtual ~IClashFolder() = default;
  // Whether F holds the name, as anything.
  virtual bool Holds(std::string_view name) const = 0;
  // What stands in the way of a target in a subfolder of F (None: nothing).
  virtual TClash InSubfolder(const TTargetKey& target) const = 0;
  // Whether F holds the name as a file: no folder, and no link.
  virtual bool FileThere(std::string_view name) const = 0;
};

// One move as the rules read it.
struct TRuleRow {
  std::string_view Source;  // its name in F
  TTargetKey Target;
  TClash Own = TClash::None;  // what is wrong with the target on its own
};

TClashAnalysis ApplyClashRules(std::span<const TRuleRow> rows, const IClashFolder& folder, bool intoSubfolder);

// The last rule alone, over marks found otherwise: turns Exists into None
// for a row whose subfolder's name F holds as a file that an earlier row
// moves away, when no moving row takes that name again and the row is no
// other row's holder (which would move it earlier than its list place).
void FreeSubfoldersLeftBefore(std::span<const TRuleRow> rows, std::span<TClash> marks, const IClashFolder& folder);

// Fails (or does nothing) when run: every mark but None.
inline bool IsClash(TClash clash) { return clash != TClash::None && clash != TClash::SameAsSource; }
std::size_t CountClashes(std::span<const TClash> marks);

}  // namespace velkaro
