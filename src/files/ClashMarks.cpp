/*
 * Predicts, for planned moves or for the checked entries of a list, which ones would clash, and
 * words the result in German. Both ways in turn paths into rule rows and have ApplyClashRules
 * judge them; MarkClashes first tries FastClashMarks and falls back to the rules when that
 * declines. Marks reach the entries only inside the list's SetClashMarks callback. Folders to be
 * made are judged separately, with a look at the disk for each name that passes. Rows, marks and
 * checked entries are matched by position alone, so they must keep the same order.
 */
#include "files/ClashMarks.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <sys/stat.h>
#include <unordered_set>

#include "files/ClashFolder.h"
#include "files/Confinement.h"
#include "files/FastClashMarks.h"
#include "platform/Path.h"

namespace velkaro {

struct TClashMarkState::TKept {
  TFastMarkTables Tables;
};

TClashMarkState::TClashMarkState() : kept_(std::make_unique<TKept>()) {}
// Defined here, where TKept is complete: the unique_ptr in the header sees only a declaration and
// could not delete it.
TClashMarkState::~TClashMarkState() = default;

namespace {

// A source below the folder: its name there.
std::string_view SourceName(const std::string& folder, std::string_view source) {
  return source.starts_with(folder) ? source.substr(folder.size()) : source;
}

// The checked entries as the rules read them; the paths built for them are
// kept in `built`.
std::vector<TRuleRow> RowsOfChecked(std::span<TNameEntry* const> entries, const std::string& base,
                                    bool intoSubfolder, std::size_t nameMax, std::deque<std::string>& built) {
  std::vector<TRuleRow> rows;
  for (const TNameEntry* entry : entries) {
    if (!entry->Checked) continue;
    // The key may view a string in built. A deque leaves its elements in place as it grows, so
    // earlier rows stay valid; in a vector, short strings would move and their views dangle. built
    // must outlive the rows.
    const TTargetRead read = ReadEntryTarget(*entry, base, intoSubfolder, nameMax, built);
    rows.push_back({entry->CurrentName, read.Key, read.Own});
  }
  return rows;
}

// Writes the marks of the checked entries, in order, and None to the others.
void WriteMarks(std::span<TNameEntry* const> entries, std::span<const TClash> marks) {
  std::size_t next = 0;
  for (TNameEntry* entry : entries) {
    // next advances on checked entries only, so marks needs one element for each of them. With
    // entries checked, unchecked, checked, the third takes marks[1].
    const TClash mark = entry->Checked ? marks[next++] : TClash::None;
    if (entry->Clash != mark) entry->Clash = mark;
  }
}

// The list marked by the rules; the number of clashes.
std::size_t MarkByRules(std::span<TNameEntry* const> entries, const std::string& base, bool intoSubfolder,
                        std::size_t nameMax, const TClashFolder& folder) {
  std::deque<std::string> built;
  const std::vector<TRuleRow> rows = RowsOfChecked(entries, base, intoSubfolder, nameMax, built);
  const TClashAnalysis analysis = ApplyClashRules(rows, folder, intoSubfolder);
  WriteMarks(entries, analysis.Marks);
  return analysis.ClashCount;
}

// The rules' last step over the fast path's marks; how many marks it took away.
std::size_t FreeEntriesLeftBefore(std::span<TNameEntry* const> entries, const std::string& base,
                                  std::size_t nameMax, const TClashFolder& folder) {
  std::deque<std::string> built;
  const std::vector<TRuleRow> rows = RowsOfChecked(entries, base, true, nameMax, built);
  std::vector<TClash> marks;
  marks.reserve(rows.size());
  // Skips unchecked entries just as RowsOfChecked does, so marks[i] belongs to rows[i].
  for (const TNameEntry* entry : entries)
    if (entry->Checked) marks.push_back(entry->Clash);
  const std::size_t before = CountClashes(marks);
  FreeSubfoldersLeftBefore(rows, marks, folder);
  const std::size_t after = CountClashes(marks);
  // The rule only turns Exists into None, so an equal count means that no mark changed, and the
  // difference below cannot go under zero.
  if (after != before) WriteMarks(entries, marks);
  return before - after;
}

}  // namespace

std::vector<TMoveView> ViewsOf(const std::vector<TPlannedMove>& moves) {
  std::vector<TMoveView> views;
  views.reserve(moves.size());
  for (const TPlannedMove& move : moves) views.push_back({move.Source, move.Target});
  return views;
}

TClashAnalysis AnalyseMoves(const std::vector<TPlannedMove>& moves, const std::string& folder,
                            std::shared_ptr<const TFolderSnapshot> listed, bool intoSubfolder, TReadTrust trust) {
  // The temporary views last until the call returns, and the analysis holds only marks and row
  // numbers, so nothing in it points back to them.
  return AnalyseMoves(ViewsOf(moves), folder, std::move(listed), intoSubfolder, trust);
}

TClashAnalysis AnalyseMoves(std::span<const TMoveView> moves, const std::string& folder,
                            std::shared_ptr<const TFolderSnapshot> listed, bool intoSubfolder, TReadTrust trust) {
  const std::size_t nameMax = NameMax(folder);
  std::vector<TRuleRow> rows;
  rows.reserve(moves.size());
  for (const TMoveView& move : moves) {
    const TTargetRead read = ReadTarget(folder, move.Target, intoSubfolder, nameMax);
    // SameAsSource goes in as the row's own fault, ahead of what ReadTarget found, so the row
    // counts as staying put. For a -> a and b -> a, the second row finds the first as its holder,
    // which never moves, and is marked Exists.
    rows.push_back({SourceName(folder, move.Source), read.Key,
                    move.Target == move.Source ? TClash::SameAsSource : read.Own});
  }
  TFolderIndex names;
  names.Refresh(folder, std::move(listed), trust);
  return ApplyClashRules(rows, TClashFolder(folder, names), intoSubfolder);
}

std::vector<TPlannedMove> MovesOfChecked(const TEntryList& list, const std::string& folder, bool intoSubfolder) {
  const std::string base = IncludeTrailingDelimiter(folder);
  std::vector<TPlannedMove> moves;
  moves.reserve(std::size_t(list.FMarkCount()));
  for (const TNameEntry* entry : list.Entries()) {
    // Source and target start with the same base, delimiter included, so an unchanged name gives
    // two equal strings, which AnalyseMoves relies on for SameAsSource.
    if (entry->Checked) moves.push_back({base + entry->CurrentName, BatchTarget(*entry, base, intoSubfolder)});
  }
  return moves;
}

std::size_t MarkClashes(TEntryList& list, const std::string& folder, bool intoSubfolder, TClashMarkState* kept) {
  const std::string base = IncludeTrailingDelimiter(folder);
  const std::size_t nameMax = NameMax(base);
  // Stands in when the caller keeps no state. It is declared out here because state refers into it
  // until the marks are written.
  std::optional<TClashMarkState> fresh;
  TClashMarkState::TKept& state = kept ? kept->Kept() : fresh.emplace().Kept();
  TFolderIndex& names = list.FolderIndex();
  const std::shared_ptr<const TFolderSnapshot> listing = list.FolderSnapshot();
  // Passes a copy of the pointer, since listing is compared with names.Read() below.
  names.Refresh(base, listing);
  const TClashFolder disk(base, names);
  // The names come from the list's own listing: every source is among them.
  const bool sourcesListed = listing && names.Read() == listing;
  std::size_t clashes = 0;
  list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
    // The fast path is tried only when the index holds the very listing the list has. If it
    // returns no value, control drops to MarkByRules, which judges all checked rows afresh.
    if (sourcesListed) {
      if (const std::optional<std::size_t> found =
              FastClashMarks(entries, base, intoSubfolder, nameMax, disk, state.Tables)) {
        clashes = *found;
        // Only a row marked Exists can be one the last rule frees; most lists have none.
        const bool anyExists = std::any_of(entries.begin(), entries.end(), [](const TNameEntry* entry) {
          return entry->Checked && entry->Clash == TClash::Exists;
        });
        // The count from the fast path still includes the rows this step frees: 5 clashes with 2
        // freed leaves 5 - 2 = 3.
        if (intoSubfolder && anyExists) clashes -= FreeEntriesLeftBefore(entries, base, nameMax, disk);
        return;
      }
    }
    clashes = MarkByRules(entries, base, intoSubfolder, nameMax, disk);
  });
  return clashes;
}

bool ClearClashes(TEntryList& list) {
  bool any = false;
  for (const TNameEntry* entry : list.Entries()) any = any || entry->Clash != TClash::None;
  // A list without marks never goes through SetClashMarks.
  if (any) {
    list.SetClashMarks([](std::span<TNameEntry* const> entries) {
      for (TNameEntry* entry : entries) entry->Clash = TClash::None;
    });
  }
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
    case TClash::Slash: return "Der neue Name enthält einen Schrägstrich";
    case TClash::Denied: return "In den Zielordner darf nichts geschrieben werden.";
    case TClash::NotAName: return "Der neue Name ist kein Dateiname: „.“, „..“ oder mit einem Nullzeichen.";
  }
  return {};
}

TClash JudgeFolderToMake(const std::string& folder, std::string_view targetFolder) {
  const std::string base = IncludeTrailingDelimiter(folder);
  if (!targetFolder.starts_with(base)) return base.starts_with(targetFolder) ? TClash::EmptyName : TClash::NotAllowed;
  // The preview ends every target folder in one delimiter of its own; what
  // is before it is the name. Without one, the folder part is what is made.
  std::string_view name = targetFolder.substr(base.size());
  // With base "/f/", "/f/a/" gives "a", and "/f/a/b/" gives "a/b", which JudgeName calls Slash.
  // "/f/a/x" has no closing delimiter, so "x" is dropped and "a" judged; "/f/x" leaves nothing and
  // ends as EmptyName.
  if (name.ends_with(kPathDelimiter)) {
    name.remove_suffix(1);
  } else {
    const std::size_t cut = name.rfind(kPathDelimiter);
    name = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
  }
  return JudgeName(name, NameMax(base));
}

std::vector<TClash> MarkFolderClashes(TEntryList& list, const std::string& folder) {
  std::vector<TClash> marks;
  std::unordered_set<std::string> made;
  list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
    for (TNameEntry* entry : entries) {
      TClash mark = TClash::None;
      if (entry->Checked) {
        mark = JudgeFolderToMake(folder, entry->TargetFolder);
        if (mark == TClash::None) {
          std::string path = ContainingFolder(entry->TargetFolder);
          struct stat st;
          // The path is noted before the disk is asked, so of two rows naming a folder that is
          // already there, the first is Exists and the second Duplicate. A folder judged wrong
          // never enters the set.
          if (!made.insert(path).second) {
            mark = TClash::Duplicate;
          } else if (::lstat(path.c_str(), &st) == 0) {
            mark = TClash::Exists;
          }
        }
        // Only checked entries add a mark, so the result is indexed by checked row and not by list
        // position.
        marks.push_back(mark);
      }
      if (entry->Clash != mark) entry->Clash = mark;
    }
  });
  return marks;
}

bool IsRefused(TClash clash) {
  switch (clash) {
    case TClash::None:
    case TClash::SameAsSource:
    case TClash::Exists:
    case TClash::Duplicate:
    case TClash::Denied: return false;
    // A TClash value not listed above counts as refused, so a new one keeps its row from being
    // tried until it is added there.
    default: return true;
  }
}

std::string RefusalText(TClash clash) {
  // NotAllowed takes the wording of the confinement check instead of the tool tip's; the other
  // marks share the tool tip's text.
  if (clash == TClash::NotAllowed) return ConfinementText(TConfinement::Outside);
  return ClashReason(clash);
}

}  // namespace velkaro
