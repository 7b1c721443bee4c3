#pragma once
// Where a folder's batches are kept for undo and redo: one private folder per
// chosen folder inside the program's own files, holding the journals of its
// last batches, numbered in the order they ran. A journal whose batch was
// taken back whole is kept as undone, for redo, until a new batch runs there.
//
// The rule that bounds it: a folder keeps its last kHistoryBatches batches;
// a folder's history goes once the folder is gone; all histories together
// keep under kHistoryBytes, the oldest journals going first. Both are applied
// whenever a batch begins its journal.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velkaro {

inline constexpr std::size_t kHistoryBatches = 20;
inline constexpr std::size_t kHistoryBytes = std::size_t(200) << 20;

struct THistoryEntry {
  unsigned long long Number = 0;
  bool Undone = false;  // taken back whole: a redo can make it again
  std::string Path;
};

// The folder's journals, oldest first; none when it has no history.
std::vector<THistoryEntry> ReadHistory(const std::string& journalFolder, const std::string& folder);

// The batch an undo takes back (the newest one not undone) and the one a redo
// makes again (the oldest undone one after it).
std::optional<THistoryEntry> UndoCandidate(const std::vector<THistoryEntry>& history);
std::optional<THistoryEntry> RedoCandidate(const std::vector<THistoryEntry>& history);

// Opens a new, empty journal as the folder's newest batch, for writing only
// (a descriptor, or -1). Drops the folder's undone batches first (a new batch
// ends what redo could make again) and applies the bounds afterwards. Every
// folder on the way is made private (0700) and must be a real folder of ours;
// the file is created afresh, never through a link.
int CreateHistoryJournal(const std::string& journalFolder, const std::string& folder);
// Takes the newest journal away again (its plan could not be written).
void DropNewestJournal(const std::string& journalFolder, const std::string& folder);

// Marks a journal as taken back whole, or as made again; its new path.
std::optional<std::string> MarkUndone(const THistoryEntry& entry, bool undone);

}  // namespace velkaro
