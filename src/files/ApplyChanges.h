#pragma once
// The three commands that change the disk: rename or move the checked files,
// only create their target folders, and carry out a series rename. Each one
// runs to its end; a failure is reported through the reporter (which may wait
// for the user) and the batch goes on with the next entry. Nothing replaces an
// existing file and nothing is undone. Nothing leaves the chosen folder either:
// a target or folder that CheckInsideFolder (files/Confinement.h) does not
// place inside it is reported with our own reason and its row is left alone.
//
// Each one calls hooks.Progress after every entry and ends early when it says
// so (the silence is then cleared just as at a normal end).
//
// The list is changed as one batch: entries that leave it and the re-sort after
// renames reach the list's observer once, when the command ends.
//
// What stays with the window: disabling "alles übernehmen ..." and "nur
// Verzeichnisse anlegen" after ApplyChanges and CreateTargetFolders, and the
// preview run after ApplySeries (it needs the Set of the controls).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/NameEntry.h"
#include "engine/RenameSet.h"
#include "files/BatchProgress.h"
#include "files/EntryList.h"
#include "files/FileErrorReporter.h"

namespace velkaro {

inline constexpr const char* kBatchBusyText = "Ein anderer Stapel läuft gerade in diesem Verzeichnis";

// How a command went, for the window's status and for tests.
struct TApplyOutcome {
  std::size_t Done = 0;
  std::size_t Failed = 0;
  // Stopped through the progress hook; the entries not reached are in no count.
  bool Cancelled = false;
  // Already where the preview sends them (a row checked after the preview
  // keeps its own name and folder): nothing moved, so not done, and the entry
  // stays as it is.
  std::size_t Unmoved = 0;
  // Another batch or undo holds the folder (TFolderLock): nothing was done
  // and nothing reported; the caller says kBatchBusyText.
  bool Busy = false;
  bool operator==(const TApplyOutcome&) const = default;
};

// One file of a confirmed series: its name when the dialog opened, the name the
// template gave it, and the entry of the main list it stands for.
struct TSeriesRow {
  std::string OldName;
  std::string NewName;
  TNameEntry* Entry = nullptr;
};

// Moves every entry checked at the start, in the list's order of that moment,
// from currentFolder + CurrentName to its target: TargetFolder + NewName (its
// folder created first, silently) with set.AutoVerzeichnis, else currentFolder
// + NewName. A moved entry leaves the list with set.AutoDel or
// set.AutoVerzeichnis; otherwise it takes NewName as its CurrentName. The
// reporter's silence is left as it is.
TApplyOutcome ApplyChanges(TEntryList& list, const std::string& currentFolder, const TRenameSet& set,
                           IFileErrorReporter& reporter, TBatchHooks hooks = {});

// Creates the folder part of every checked entry's TargetFolder; with
// set.AutoDel a created entry leaves the list. A failure reports the system's
// text alone; a folder outside the list's folder (FFolder) is reported as the
// folder followed by our reason. Clears the reporter's silence at the end.
TApplyOutcome CreateTargetFolders(TEntryList& list, const TRenameSet& set, IFileErrorReporter& reporter,
                                  TBatchHooks hooks = {});

// Renames each row's file within currentFolder, in the rows' order; a renamed
// row's entry (if still listed under the row's old name) takes the new name
// and stays checked. Clears the
// reporter's silence at the end; the caller then runs the preview.
TApplyOutcome ApplySeries(const std::vector<TSeriesRow>& rows, TEntryList& list, const std::string& currentFolder,
                          IFileErrorReporter& reporter, TBatchHooks hooks = {});

}  // namespace velkaro
