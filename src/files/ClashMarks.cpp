#include "files/ClashMarks.h"

#include <deque>
#include <string_view>
#include <cstdint>

#include "files/BatchTarget.h"
#include "files/Confinement.h"
#include "files/FolderNameSet.h"
#include "files/NameHash.h"
#include "platform/FolderNames.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

// The target's path below the folder with empty and "." elements dropped
// (they name no place of their own), so one file has one spelling; a last
// element that names no file stays as a closing delimiter. Empty when the
// target is not below the folder. Owned by `spare` when it had to change.
std::string_view Below(const std::string& path, const std::string& folder, std::deque<std::string>& spare) {
  if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) return {};
  const std::string_view rest = std::string_view(path).substr(folder.size());
  const bool plain = !rest.empty() && rest.front() != kPathDelimiter && rest.find("//") == std::string_view::npos &&
                     rest.find("/./") == std::string_view::npos && rest.rfind("./", 0) != 0 &&
                     !rest.ends_with("/.") && rest != ".";
  if (plain) return rest;
  std::string& single = spare.emplace_back();
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(kPathDelimiter, start);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view element = rest.substr(start, end - start);
    const bool last = end == rest.size();
    if (!element.empty() && element != ".") {
      single.append(element);
      if (!last) single.push_back(kPathDelimiter);
    } else if (last && !single.empty()) {
      single.push_back(kPathDelimiter);  // names a folder, not a file
    }
    start = end + 1;
  }
  return single;
}

// What is wrong with a target, if anything: the batch's own confinement
// check first, then every element against the file system's name limit.
TClash JudgeTarget(const std::string& folder, const std::string& target, std::string_view relative,
                   std::size_t nameMax) {
  switch (CheckInsideFolder(folder, target)) {
    case TConfinement::Inside: break;
    case TConfinement::Outside: return TClash::NotAllowed;
    case TConfinement::FolderItself: return TClash::EmptyName;
  }
  if (relative.empty() || relative.back() == kPathDelimiter) return TClash::EmptyName;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find(kPathDelimiter, start);
    if (end == std::string_view::npos) end = relative.size();
    if (end - start > nameMax) return TClash::TooLong;
    start = end + 1;
  }
  return TClash::None;
}

// One row as the analysis sees it: source and target below the folder, and
// what is wrong with the target on its own (None when nothing).
struct TRelativeMove {
  std::string_view Source;
  std::string_view Target;
  TClash Own = TClash::None;
};

// Every name the batch asks about, once: the rows' sources and targets, each
// slot saying which row has it as its source and which row claimed it first
// as its target. Open addressing over a power-of-two table of small slots: a
// preview of many entries makes hundreds of thousands of lookups, and each
// one should cost about one cache line. A slot keeps no name; the rows it
// names hold it.
class TNameTable {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct TSlot {
    std::uint32_t Tag = 0;  // the hash's high half, never 0 in a used slot
    std::uint32_t Source = kNone;
    std::uint32_t Claim = kNone;
  };

  TNameTable(std::size_t names, const std::vector<TRelativeMove>& moves) : moves_(moves) {
    std::size_t size = 16;
    while (size < names + names / 2) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
  }
  TSlot& Find(std::string_view name, std::size_t hash);
  // Asks the memory for a name's first slot ahead of its Find: the table is
  // larger than the caches, and the wait for it is most of a lookup.
  void Prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

 private:
  std::string_view nameOf(const TSlot& slot) const;

  const std::vector<TRelativeMove>& moves_;
  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
};

enum class TVerdict : std::uint8_t { Unknown, Visiting, Good, Bad };

// A row whose target is held by another row's source goes through exactly
// when that row does; following the holders ends at a row that is decided, or
// comes back round (a cycle, which the batch turns through a temporary name).
void ResolveHolders(TClashAnalysis& analysis, std::vector<TVerdict>& verdict) {
  std::vector<std::size_t> path;
  for (std::size_t i = 0; i < verdict.size(); ++i) {
    if (verdict[i] != TVerdict::Unknown) continue;
    path.clear();
    std::size_t j = i;
    while (verdict[j] == TVerdict::Unknown) {
      verdict[j] = TVerdict::Visiting;
      path.push_back(j);
      j = analysis.Holder[j];
    }
    const TVerdict end = verdict[j] == TVerdict::Bad ? TVerdict::Bad : TVerdict::Good;
    for (const std::size_t p : path) {
      verdict[p] = end;
      if (end == TVerdict::Bad) {
        analysis.Marks[p] = TClash::Exists;
        analysis.Holder[p] = kNoRow;
      }
    }
  }
}

TNameTable::TSlot& TNameTable::Find(std::string_view name, std::size_t hash) {
  const std::uint32_t tag = std::uint32_t(hash >> 32) | 1u;
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    TSlot& slot = slots_[i];
    if (slot.Tag == 0) {
      slot.Tag = tag;
      return slot;
    }
    if (slot.Tag == tag && nameOf(slot) == name) return slot;
  }
}

std::string_view TNameTable::nameOf(const TSlot& slot) const {
  return slot.Source != kNone ? moves_[slot.Source].Source : moves_[slot.Claim].Target;
}

TClashAnalysis Analyse(const std::vector<TRelativeMove>& moves, const std::string& folder, const TFolderNameSet& disk) {
  const std::size_t n = moves.size();
  TClashAnalysis analysis;
  analysis.Marks.assign(n, TClash::None);
  analysis.Holder.assign(n, kNoRow);
  if (n == 0) return analysis;
  TNameTable names(2 * n, moves);
  constexpr std::size_t kAhead = 16;
  std::vector<std::size_t> sourceHash(n), targetHash(n);
  for (std::size_t i = 0; i < n; ++i) {
    sourceHash[i] = NameHash(moves[i].Source);
    targetHash[i] = NameHash(moves[i].Target);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) names.Prefetch(sourceHash[i + kAhead]);
    if (!moves[i].Source.empty()) names.Find(moves[i].Source, sourceHash[i]).Source = std::uint32_t(i);
  }

  std::vector<TVerdict> verdict(n, TVerdict::Bad);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      names.Prefetch(targetHash[i + kAhead]);
      disk.Prefetch(targetHash[i + kAhead]);
    }
    if ((analysis.Marks[i] = moves[i].Own) != TClash::None) continue;
    const std::string_view target = moves[i].Target;
    const std::size_t slash = target.find(kPathDelimiter);
    TNameTable::TSlot& slot = names.Find(target, targetHash[i]);
    if (slot.Claim != TNameTable::kNone) {
      analysis.Marks[i] = TClash::Duplicate;
    } else if (slot.Claim = std::uint32_t(i); slot.Source != TNameTable::kNone) {
      analysis.Holder[i] = slot.Source;
      verdict[i] = TVerdict::Unknown;
    } else if (slash == std::string_view::npos ? disk.Contains(target, targetHash[i])
                                               : disk.Contains(target.substr(0, slash)) &&
                                                     PathTaken(folder + std::string(target))) {
      // In a subfolder: looked at only when the folder holds that subfolder
      // (or a file of its name).
      analysis.Marks[i] = TClash::Exists;
    } else {
      verdict[i] = TVerdict::Good;
    }
  }
  ResolveHolders(analysis, verdict);
  for (const TClash mark : analysis.Marks) analysis.ClashCount += IsClash(mark) ? 1 : 0;
  return analysis;
}

}  // namespace

TClashAnalysis AnalyseMoves(const std::vector<TPlannedMove>& moves, const std::string& folder) {
  const std::size_t nameMax = NameMax(folder);
  std::deque<std::string> spare;
  std::vector<TRelativeMove> relative(moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    TRelativeMove& r = relative[i];
    r.Source = Below(moves[i].Source, folder, spare);
    r.Target = Below(moves[i].Target, folder, spare);
    r.Own = moves[i].Target == moves[i].Source ? TClash::SameAsSource
                                               : JudgeTarget(folder, moves[i].Target, r.Target, nameMax);
  }
  TFolderNameSet disk;
  disk.Refresh(folder);
  return Analyse(relative, folder, disk);
}

std::vector<TPlannedMove> MovesOfChecked(const TEntryList& list, const std::string& folder, bool intoSubfolder) {
  const std::string base = IncludeTrailingDelimiter(folder);
  std::vector<TPlannedMove> moves;
  moves.reserve(std::size_t(list.FMarkCount()));
  for (const TNameEntry* entry : list.Entries()) {
    if (entry->Checked) moves.push_back({base + entry->CurrentName, BatchTarget(*entry, base, intoSubfolder)});
  }
  return moves;
}

// The moves of the checked entries below the folder, without building a path
// for the common case of a plain new name in the folder itself.
std::size_t MarkClashes(TEntryList& list, const std::string& folder, bool intoSubfolder, TFolderNameSet* kept) {
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::size_t nameMax = NameMax(base);
  std::deque<std::string> spare;
  std::vector<TRelativeMove> moves;
  moves.reserve(std::size_t(list.FMarkCount()));
  for (const TNameEntry* entry : list.Entries()) {
    if (!entry->Checked) continue;
    TRelativeMove& m = moves.emplace_back();
    m.Source = entry->CurrentName;
    const std::string_view name = entry->NewName;
    const bool plain = !intoSubfolder && name.find(kPathDelimiter) == std::string_view::npos && !name.empty() &&
                       name != "." && name != ".." && name.size() <= nameMax;
    if (plain) {
      m.Target = name;
      if (name == m.Source) m.Own = TClash::SameAsSource;
      continue;
    }
    const std::string& target = spare.emplace_back(BatchTarget(*entry, base, intoSubfolder));
    m.Target = Below(target, base, spare);
    m.Own = target == base + entry->CurrentName ? TClash::SameAsSource : JudgeTarget(base, target, m.Target, nameMax);
  }
  TFolderNameSet fresh;
  TFolderNameSet& disk = kept ? *kept : fresh;
  disk.Refresh(base, list.FolderSnapshot());
  const TClashAnalysis analysis = Analyse(moves, base, disk);
  std::vector<TClash> marks(list.Count(), TClash::None);
  std::size_t checked = 0;
  for (std::size_t row = 0; row < list.Count(); ++row) {
    if (list.At(row).Checked) marks[row] = analysis.Marks[checked++];
  }
  list.SetClashMarks(marks);
  return analysis.ClashCount;
}

bool ClearClashes(TEntryList& list) {
  bool any = false;
  for (const TNameEntry* entry : list.Entries()) any = any || entry->Clash != TClash::None;
  if (any) list.SetClashMarks(std::vector<TClash>(list.Count(), TClash::None));
  return any;
}

std::string ClashReason(TClash clash) {
  switch (clash) {
    case TClash::None: break;
    case TClash::SameAsSource: return "Der neue Name ist der alte; hier ändert sich nichts.";
    case TClash::Exists: return "Das Ziel gibt es schon, und diese Aktion macht es nicht frei.";
    case TClash::Duplicate: return "Eine Zeile weiter oben hat dasselbe Ziel.";
    case TClash::NotAllowed: return "Das Ziel läge nicht im gewählten Ordner.";
    case TClash::EmptyName: return "Der neue Name ist leer.";
    case TClash::TooLong: return "Der neue Name ist länger, als das Dateisystem erlaubt.";
  }
  return {};
}

}  // namespace velkaro
