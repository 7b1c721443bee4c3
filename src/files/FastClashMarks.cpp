#include "files/FastClashMarks.h"

#include <algorithm>

#include "kit/NameHash.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

// One row as the pass reads it.
struct TRow {
  TTargetKey Key;
  std::uint64_t Hash = 0;   // the target's PathHash
  std::uint64_t First = 0;  // NameHash of the name F holds: the target's, or its subfolder's
  TClash Own = TClash::None;
  bool Judged = false;  // checked, and no mark of its own
};

// A name that needs no checking beyond the name limit, with its NameHash.
[[gnu::always_inline]] inline bool PlainElement(std::string_view name, std::size_t nameMax, std::uint64_t& hash) {
  if (name.empty() || name.size() > nameMax || (name[0] == '.' && (name.size() == 1 || name == ".."))) return false;
  bool slashOrNul;
  hash = NameHash(name, kPathDelimiter, slashOrNul);
  return !slashOrNul;
}

// The subfolder part of a target whose folder piece lies right in F: the
// piece after F, less the delimiter that ends it.
std::string_view SubOf(const TBatchTargetParts& parts, std::size_t baseSize) {
  std::string_view sub = parts.Folder.substr(baseSize);
  if (!sub.empty() && sub.back() == kPathDelimiter) sub.remove_suffix(1);
  return sub;
}

// Whether the target is the source itself: sub + "/" + name (or name alone)
// spelled as the source is.
[[gnu::always_inline]] inline bool IsSource(const TTargetKey& target, std::string_view source) {
  if (target.Sub.empty()) return target.Name == source;
  return source.size() == target.Sub.size() + 1 + target.Name.size() && source.starts_with(target.Sub) &&
         source[target.Sub.size()] == kPathDelimiter && source.ends_with(target.Name);
}

// The row's target read from the entry's own strings, when the path the batch
// would build needs neither tidying nor checking beyond the name limit: a
// plain new name in F, or in a plain subfolder. False for anything else,
// which ReadEntryTarget reads from the built path.
[[gnu::always_inline]] inline bool PlainTarget(const TNameEntry& entry, const std::string& base, bool intoSubfolder,
                                               std::size_t nameMax, TRow& row) {
  const TBatchTargetParts parts = BatchTargetParts(entry, base, intoSubfolder);
  if (!parts.Folder.starts_with(base)) return false;
  const std::string_view sub = SubOf(parts, base.size());
  std::uint64_t subHash = 0, hash;
  if ((!sub.empty() || parts.Folder.size() != base.size()) && !PlainElement(sub, nameMax, subHash)) return false;
  if (!PlainElement(parts.Name, nameMax, hash)) return false;
  row.Key = {sub, parts.Name};
  row.Hash = sub.empty() ? hash : PathHash(subHash, hash);
  row.First = sub.empty() ? hash : subHash;
  row.Own = IsSource(row.Key, entry.CurrentName) ? TClash::SameAsSource : TClash::None;
  return true;
}

// The bits of a slot that number its row.
constexpr std::uint32_t kRowMask = (std::uint32_t(1) << 24) - 1;

class TPass {
 public:
  TPass(std::span<TNameEntry* const> entries, const std::string& base, bool intoSubfolder, std::size_t nameMax,
        const TClashFolder& folder, TFastMarkTables& t)
      : entries_(entries), base_(base), intoSubfolder_(intoSubfolder), nameMax_(nameMax), folder_(folder), t_(t) {}

  std::optional<std::size_t> Run() {
    if (entries_.size() >= kRowMask) return std::nullopt;
    t_.Targets.Reset(entries_.size());
    t_.Spelled.clear();
    t_.Built.clear();
    std::size_t clashes = 0;
    // A block of rows is read and their slots asked for, then judged: a
    // table of a large list lies outside the nearer caches, and the slots
    // come from memory while the rest of the block is read.
    constexpr std::size_t kBlock = 8;
    TRow block[kBlock];
    const std::size_t n = entries_.size();
    for (std::size_t begin = 0; begin < n; begin += kBlock) {
      const std::size_t end = std::min(n, begin + kBlock);
      for (std::size_t p = begin; p < end; ++p) read(p, block[p - begin]);
      for (std::size_t p = begin; p < end; ++p) {
        const std::optional<TClash> mark = judge(p, block[p - begin]);
        if (!mark) return std::nullopt;
        clashes += IsClash(*mark);
        TNameEntry& entry = *entries_[p];
        if (entry.Clash != *mark) entry.Clash = *mark;  // a preview like the last leaves the entries clean
      }
    }
    return clashes;
  }

 private:
  [[gnu::always_inline]] void read(std::size_t p, TRow& row) {
    const TNameEntry& entry = *entries_[p];
    row.Judged = false;
    if (!entry.Checked) {
      row.Own = TClash::None;
      return;
    }
    if (!PlainTarget(entry, base_, intoSubfolder_, nameMax_, row)) {
      const TTargetRead read = ReadEntryTarget(entry, base_, intoSubfolder_, nameMax_, t_.Built);
      row.Key = read.Key;
      row.Own = read.Own;
      row.Hash = PathHash(read.Key.Sub, read.Key.Name);
      const std::string_view first = read.Key.Sub.substr(0, read.Key.Sub.find(kPathDelimiter));
      row.First = read.Key.Sub.empty() ? row.Hash : NameHash(first);
      t_.Spelled.push_back({std::uint32_t(p), read.Key});
    }
    row.Judged = row.Own == TClash::None;
    if (!row.Judged) return;
    t_.Targets.Prefetch(row.Hash);
    folder_.Names().Prefetch(row.First);
  }

  // The row's mark; nothing when its target is a name F holds.
  [[gnu::always_inline]] std::optional<TClash> judge(std::size_t p, const TRow& row) {
    if (!row.Judged) return row.Own;
    if (taken(p, row)) return TClash::Duplicate;
    if (row.Key.Sub.empty()) {
      if (folder_.Holds(row.Key.Name, row.Hash)) return std::nullopt;
      return TClash::None;
    }
    return folder_.InSubfolder(row.Key, row.First);
  }

  // Whether an earlier row has the row's target; else the row takes it.
  bool taken(std::size_t p, const TRow& row) {
    const std::uint32_t tag = std::uint32_t(row.Hash >> 32) & ~kRowMask;
    const auto same = [&](const TFastMarkTables::TTarget& slot) {
      return (slot.Bits & ~kRowMask) == tag && keyOf((slot.Bits & kRowMask) - 1) == row.Key;
    };
    if (t_.Targets.Find(row.Hash, same)) return true;
    t_.Targets.Add(row.Hash).Bits = tag | std::uint32_t(p + 1);
    return false;
  }

  // An earlier row's target again, for the few rows whose tag matches.
  TTargetKey keyOf(std::size_t p) const {
    const auto& spelled = t_.Spelled;
    const auto at = std::lower_bound(spelled.begin(), spelled.end(), p,
                                     [](const auto& s, std::size_t row) { return s.Row < row; });
    if (at != spelled.end() && at->Row == p) return at->Key;
    const TBatchTargetParts parts = BatchTargetParts(*entries_[p], base_, intoSubfolder_);
    return {SubOf(parts, base_.size()), parts.Name};
  }

  std::span<TNameEntry* const> entries_;
  const std::string& base_;
  const bool intoSubfolder_;
  const std::size_t nameMax_;
  const TClashFolder& folder_;
  TFastMarkTables& t_;
};

}  // namespace

TTargetRead ReadEntryTarget(const TNameEntry& entry, const std::string& base, bool intoSubfolder,
                            std::size_t nameMax, std::deque<std::string>& built) {
  const std::string& target = built.emplace_back(BatchTarget(entry, base, intoSubfolder));
  TTargetRead read = ReadTarget(base, target, intoSubfolder, nameMax);
  const std::string_view source = entry.CurrentName;
  if (target.size() == base.size() + source.size() && target.starts_with(base) && target.ends_with(source))
    read.Own = TClash::SameAsSource;
  return read;
}

std::optional<std::size_t> FastClashMarks(std::span<TNameEntry* const> entries, const std::string& base,
                                          bool intoSubfolder, std::size_t nameMax, const TClashFolder& folder,
                                          TFastMarkTables& tables) {
  return TPass(entries, base, intoSubfolder, nameMax, folder, tables).Run();
}

}  // namespace velkaro
