#pragma once
// Which moves of a batch would fail or do nothing, found before the batch
// runs: the preview marks its rows with it, the series dialog its rows, and the
// batch itself orders its moves by the same findings, so what the marks show
// is what the batch does.
//
// A row clashes when its target is not allowed, when an earlier row has the
// same target, or when its target is taken and stays taken: by a file outside
// the batch, or by the source of a row that itself cannot move away. A target
// held by the source of a row that does move away is no clash; the batch moves
// that row first (see MoveOrder). The rules are ClashRules; FastClashMarks
// marks the common preview.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NameEntry.h"
#include "files/ClashRules.h"
#include "files/EntryList.h"
#include "platform/FolderIndex.h"
#include "platform/FolderSnapshot.h"

namespace velkaro {

// One move of a batch, as full paths.
struct TPlannedMove {
  std::string Source;
  std::string Target;
};
// The same as views of paths the caller keeps: a batch of a million files
// keeps its paths in bulk, not in two strings a move.
struct TMoveView {
  std::string_view Source;
  std::string_view Target;
};
std::vector<TMoveView> ViewsOf(const std::vector<TPlannedMove>& moves);

// What the marks keep from one preview to the next: their tables, as large as
// the list, which would cost more in page faults made anew each run than the
// lookups that use them. The window keeps one; F's names the list keeps
// (TEntryList::FolderIndex).
class TClashMarkState {
 public:
  TClashMarkState();
  ~TClashMarkState();
  TClashMarkState(const TClashMarkState&) = delete;
  TClashMarkState& operator=(const TClashMarkState&) = delete;
  struct TKept;
  TKept& Kept() { return *kept_; }

 private:
  std::unique_ptr<TKept> kept_;
};

// The marks of the moves as the disk stands now. `folder` is the chosen folder
// (ending in the delimiter); every target must lie inside it. Sources are
// distinct files of that folder. A target is read as the batch formed it:
// folder + new name, or with intoSubfolder folder + subfolder + "/" + new
// name (see BatchTarget); the new name and the subfolder must each be one
// name, and the subfolder a real folder of F or none yet, never a link.
// listed, when given, is the listing the sources come from; it takes the
// place of a new read by the folder index's rule, with `trust` (see
// FolderIndex), so the batch judges by the very names its marks were judged by.
TClashAnalysis AnalyseMoves(std::span<const TMoveView> moves, const std::string& folder,
                            std::shared_ptr<const TFolderSnapshot> listed = nullptr, bool intoSubfolder = false,
                            TReadTrust trust = TReadTrust::OldStamp);
TClashAnalysis AnalyseMoves(const std::vector<TPlannedMove>& moves, const std::string& folder,
                            std::shared_ptr<const TFolderSnapshot> listed = nullptr, bool intoSubfolder = false,
                            TReadTrust trust = TReadTrust::OldStamp);

// The moves "alles übernehmen ..." would make of the entries checked now, in
// list order: into TargetFolder + NewName with intoSubfolder, else folder +
// NewName.
std::vector<TPlannedMove> MovesOfChecked(const TEntryList& list, const std::string& folder, bool intoSubfolder);

// Runs AnalyseMoves over the checked entries and writes each entry's Clash
// (None for unchecked ones), judged by the list's FolderIndex. Returns the
// number of clashing rows. `kept`, when given, keeps the tables from one run
// to the next.
std::size_t MarkClashes(TEntryList& list, const std::string& folder, bool intoSubfolder,
                        TClashMarkState* kept = nullptr);
// Takes every mark away (after a batch, the names they judged are gone);
// true when any entry had one.
bool ClearClashes(TEntryList& list);

// What "nur Verzeichnisse anlegen" makes of an entry: the folder part of its
// TargetFolder (see ContainingFolder), which must be one name right in `folder`.
// Not below the folder: NotAllowed; the folder itself: EmptyName; else what
// is wrong with the name (Slash, NotAName, TooLong), or None.
TClash JudgeFolderToMake(const std::string& folder, std::string_view targetFolder);

// The marks of "nur Verzeichnisse anlegen" for the entries checked now, in
// list order, as it will go: a folder judged wrong (JudgeFolderToMake), one
// whose name F holds already (Exists: the system refuses it), one an earlier
// row makes (Duplicate), else None. Writes each entry's Clash as MarkClashes
// does and returns the marks.
std::vector<TClash> MarkFolderClashes(TEntryList& list, const std::string& folder);

// The row's tool tip for its mark, in German; empty for None.
std::string ClashReason(TClash clash);

// Whether a batch leaves a row with this mark alone instead of trying it: its
// target is not one name in the folder or in one real subfolder of it, so a
// try could only end somewhere else, or make a folder for a move that fails.
// A taken target (Exists, Duplicate) is still tried and fails by itself.
bool IsRefused(TClash clash);
// What the batch reports for a row it refuses, in German.
std::string RefusalText(TClash clash);

}  // namespace velkaro
