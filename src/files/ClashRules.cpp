#include "files/ClashRules.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "kit/FlatTable.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

std::uint64_t HashOf(const TTargetKey& key) {
  const std::hash<std::string_view> hash;
  return hash(key.Sub) * 31 + hash(key.Name);
}

// A row of the batch, found by one of its keys: a slot per row in a flat
// table, where a node-based map would cost two allocations and some hundred
// bytes per row of a million-file batch.
struct TRowSlot {
  std::uint32_t RowPlusOne = 0;
  bool Used() const { return RowPlusOne != 0; }
  std::size_t Row() const { return RowPlusOne - 1; }
};

// The row each key last came with; keyOf(row) is the key a row is put by.
template <typename KeyOf>
class TRowsByKey {
 public:
  TRowsByKey(std::size_t rows, KeyOf keyOf) : keyOf_(keyOf) { table_.Reset(rows); }
  // The row the key came with before, if any; from now on it comes with row.
  std::size_t Put(const TTargetKey& key, std::size_t row) {
    bool added = false;
    TRowSlot& slot = table_.FindOrAdd(
        HashOf(key), [&](const TRowSlot& s) { return keyOf_(s.Row()) == key; },
        [&](const TRowSlot& s) { return HashOf(keyOf_(s.Row())); }, added);
    const std::size_t before = added ? kNoRow : slot.Row();
    slot.RowPlusOne = static_cast<std::uint32_t>(row + 1);
    return before;
  }
  std::size_t Find(const TTargetKey& key) const {
    const TRowSlot* slot = table_.Find(HashOf(key), [&](const TRowSlot& s) { return keyOf_(s.Row()) == key; });
    return slot ? slot->Row() : kNoRow;
  }

 private:
  KeyOf keyOf_;
  TFlatTable<TRowSlot> table_;
};

// A source below F as a target would name it.
TTargetKey KeyOfSource(std::string_view source) {
  const std::size_t cut = source.rfind(kPathDelimiter);
  if (cut == std::string_view::npos) return {{}, source};
  return {source.substr(0, cut), source.substr(cut + 1)};
}

enum class TVerdict : std::uint8_t { Blocked, Waiting, Visiting, Free };

// A row waiting for its holder ends as the first decided row along the
// holders does; a path that comes back round is a cycle, which the batch
// turns through a temporary name.
void ResolveHolders(TClashAnalysis& analysis, std::vector<TVerdict>& verdict) {
  std::vector<std::size_t> path;
  for (std::size_t i = 0; i < verdict.size(); ++i) {
    path.clear();
    std::size_t j = i;
    while (verdict[j] == TVerdict::Waiting) {
      verdict[j] = TVerdict::Visiting;
      path.push_back(j);
      j = analysis.Holder[j];
    }
    const bool blocked = verdict[j] == TVerdict::Blocked;
    for (const std::size_t p : path) {
      verdict[p] = blocked ? TVerdict::Blocked : TVerdict::Free;
      if (blocked) {
        analysis.Marks[p] = TClash::Exists;
        analysis.Holder[p] = kNoRow;
      }
    }
  }
}

}  // namespace

TClashAnalysis ApplyClashRules(std::span<const TRuleRow> rows, const IClashFolder& folder, bool intoSubfolder) {
  const std::size_t n = rows.size();
  TClashAnalysis analysis;
  analysis.Marks.assign(n, TClash::None);
  analysis.Holder.assign(n, kNoRow);
  std::vector<TVerdict> verdict(n, TVerdict::Blocked);
  TRowsByKey sourceRow(n, [&](std::size_t r) { return KeyOfSource(rows[r].Source); });
  for (std::size_t i = 0; i < n; ++i)
    if (!rows[i].Source.empty()) sourceRow.Put(KeyOfSource(rows[i].Source), i);
  TRowsByKey targets(n, [&](std::size_t r) { return rows[r].Target; });  // the targets of the rows before

  for (std::size_t i = 0; i < n; ++i) {
    const TRuleRow& row = rows[i];
    TClash& mark = analysis.Marks[i];
    if (row.Own != TClash::None) {
      mark = row.Own;
    } else if (targets.Put(row.Target, i) != kNoRow) {
      mark = TClash::Duplicate;
    } else if (const std::size_t holder = sourceRow.Find(row.Target); holder != kNoRow) {
      analysis.Holder[i] = holder;
      verdict[i] = TVerdict::Waiting;
    } else if (row.Target.Sub.empty()) {
      if (folder.Holds(row.Target.Name)) mark = TClash::Exists;
    } else {
      mark = folder.InSubfolder(row.Target);
    }
    if (mark == TClash::None && verdict[i] == TVerdict::Blocked) verdict[i] = TVerdict::Free;
  }
  ResolveHolders(analysis, verdict);
  if (intoSubfolder) FreeSubfoldersLeftBefore(rows, analysis.Marks, folder);
  analysis.ClashCount = CountClashes(analysis.Marks);
  return analysis;
}

void FreeSubfoldersLeftBefore(std::span<const TRuleRow> rows, std::span<TClash> marks, const IClashFolder& folder) {
  // Most batches have no such row, and then no table is built.
  const auto candidate = [&](std::size_t r) {
    return marks[r] == TClash::Exists && !rows[r].Target.Sub.empty() && folder.FileThere(rows[r].Target.Sub);
  };
  bool any = false;
  for (std::size_t r = 0; r < rows.size() && !any; ++r) any = candidate(r);
  if (!any) return;

  std::unordered_map<std::string_view, std::size_t> rowOf;
  std::unordered_set<std::string_view> movedInto;  // names in F a moving row goes to
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rowOf.emplace(rows[i].Source, i);
    if (marks[i] == TClash::None && rows[i].Target.Sub.empty()) movedInto.insert(rows[i].Target.Name);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view sub = rows[r].Target.Sub;
    if (!candidate(r) || movedInto.contains(rows[r].Source) || movedInto.contains(sub)) continue;
    const auto leaving = rowOf.find(sub);
    if (leaving == rowOf.end() || leaving->second >= r || marks[leaving->second] != TClash::None) continue;
    marks[r] = TClash::None;
  }
}

std::size_t CountClashes(std::span<const TClash> marks) {
  std::size_t count = 0;
  for (const TClash mark : marks) count += IsClash(mark) ? 1 : 0;
  return count;
}

}  // namespace velkaro
