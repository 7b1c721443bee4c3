#include "files/ClashMarks.h"

#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "files/BatchTarget.h"
#include "files/Confinement.h"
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

// Whether the disk holds something at the target now. One listing of the
// folder answers for targets in it; a target in a subfolder needs a look only
// when that subfolder (or a file of its name) is there.
class TTakenNames {
 public:
  explicit TTakenNames(const std::string& folder) : folder_(folder), names_(ListAllNames(folder)) {
    listed_.reserve(names_.size());
    for (const auto& name : names_) listed_.insert(name);
  }
  bool Taken(std::string_view relative) const {
    const std::size_t slash = relative.find(kPathDelimiter);
    if (slash == std::string_view::npos) return listed_.contains(relative);
    if (!listed_.contains(relative.substr(0, slash))) return false;
    return PathTaken(folder_ + std::string(relative));
  }

 private:
  const std::string& folder_;
  std::vector<std::string> names_;
  std::unordered_set<std::string_view> listed_;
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

}  // namespace

TClashAnalysis AnalyseMoves(const std::vector<TPlannedMove>& moves, const std::string& folder) {
  const std::size_t n = moves.size();
  TClashAnalysis analysis;
  analysis.Marks.assign(n, TClash::None);
  analysis.Holder.assign(n, kNoRow);
  if (n == 0) return analysis;
  const std::size_t nameMax = NameMax(folder);

  std::deque<std::string> spare;
  std::vector<std::string_view> target(n);
  std::unordered_map<std::string_view, std::size_t> sourceRow;
  std::unordered_set<std::string_view> claimed;
  sourceRow.reserve(n);
  claimed.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view source = Below(moves[i].Source, folder, spare);
    if (!source.empty()) sourceRow.emplace(source, i);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (moves[i].Target == moves[i].Source) {
      analysis.Marks[i] = TClash::SameAsSource;
      continue;
    }
    target[i] = Below(moves[i].Target, folder, spare);
    if (const TClash wrong = JudgeTarget(folder, moves[i].Target, target[i], nameMax); wrong != TClash::None) {
      analysis.Marks[i] = wrong;
    } else if (!claimed.insert(target[i]).second) {
      analysis.Marks[i] = TClash::Duplicate;
    }
  }

  const TTakenNames disk(folder);
  std::vector<TVerdict> verdict(n, TVerdict::Bad);
  for (std::size_t i = 0; i < n; ++i) {
    if (analysis.Marks[i] != TClash::None) continue;
    if (const auto holder = sourceRow.find(target[i]); holder != sourceRow.end()) {
      analysis.Holder[i] = holder->second;
      verdict[i] = TVerdict::Unknown;
    } else if (disk.Taken(target[i])) {
      analysis.Marks[i] = TClash::Exists;
    } else {
      verdict[i] = TVerdict::Good;
    }
  }
  ResolveHolders(analysis, verdict);
  for (const TClash mark : analysis.Marks) analysis.ClashCount += IsClash(mark) ? 1 : 0;
  return analysis;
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

std::size_t MarkClashes(TEntryList& list, const std::string& folder, bool intoSubfolder) {
  const TClashAnalysis analysis =
      AnalyseMoves(MovesOfChecked(list, folder, intoSubfolder), IncludeTrailingDelimiter(folder));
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
