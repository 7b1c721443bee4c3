/*
 * Stores each folder's journals in a directory of their own under "undo/", named by a hash of the
 * folder's path, and keeps their state in the file names: the number gives the order, the suffix
 * says done or undone. ReadHistory lists and sorts them, and the two candidate functions choose
 * from that list without touching the disk. CreateHistoryJournal adds the next number and then
 * prunes the histories, while MarkUndone changes a journal's state by renaming it. Nothing is
 * cached, so a list goes stale once a journal is created, dropped or marked.
 */
#include "files/UndoHistory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "files/UndoJournal.h"
#include "platform/DirHandle.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

constexpr std::string_view kDoneSuffix = ".journal";
constexpr std::string_view kUndoneSuffix = ".undone";
constexpr std::string_view kHistoriesName = "undo/";

// FNV-1a: a short, stable folder name for any folder path.
std::string Fingerprint(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char name[24];
  std::snprintf(name, sizeof name, "%016llx/", static_cast<unsigned long long>(hash));
  return name;
}

std::string HistoriesOf(const std::string& journalFolder) { return IncludeTrailingDelimiter(journalFolder) + std::string(kHistoriesName); }

std::string HistoryFolder(const std::string& journalFolder, const std::string& folder) {
  // The delimiter goes on before hashing, so that a folder given with or without it reaches the
  // same history.
  return HistoriesOf(journalFolder) + Fingerprint(IncludeTrailingDelimiter(folder));
}

// A folder of ours: made private if new, and refused when it is a link, not a
// folder, or someone else's.
bool PrivateFolder(const std::string& path) {
  // An existing folder is fine here, since the check below decides. That uses lstat, because stat
  // would follow a link and judge its target.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool HasSuffix(std::string_view name, std::string_view suffix, std::string_view& stem) {
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return false;
  stem = name.substr(0, name.size() - suffix.size());
  return true;
}

std::vector<THistoryEntry> ReadEntries(const std::string& history) {
  std::vector<THistoryEntry> entries;
  const TDirHandle dir = OpenDir(history);
  if (!dir) return entries;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string_view name(d->d_name);
    std::string_view stem;
    THistoryEntry entry;
    if (HasSuffix(name, kDoneSuffix, stem)) {
      entry.Undone = false;
    } else if (HasSuffix(name, kUndoneSuffix, stem)) {
      entry.Undone = true;
    } else {
      continue;
    }
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), entry.Number);
    // The whole stem must be a number that fits: "00000012" gives 12, while "12a" or an
    // overflowing number is passed over, so such files are neither listed nor pruned.
    if (error != std::errc() || end != stem.data() + stem.size()) continue;
    entry.Path = history + std::string(name);
    entries.push_back(std::move(entry));
  }
  // Callers take back() as the newest. Numbers are compared, not names, because past 99999999 a
  // name grows a ninth digit and would sort wrongly as text.
  std::sort(entries.begin(), entries.end(),
            [](const THistoryEntry& a, const THistoryEntry& b) { return a.Number < b.Number; });
  return entries;
}

std::string JournalName(unsigned long long number, bool undone) {
  char name[40];
  std::snprintf(name, sizeof name, "%08llu", number);
  return name + std::string(undone ? kUndoneSuffix : kDoneSuffix);
}

// The folder a history belongs to, from its newest journal.
std::optional<std::string> FolderOfHistory(const std::vector<THistoryEntry>& entries) {
  if (entries.empty()) return std::nullopt;
  return JournalFolder(entries.back().Path);
}

void RemoveHistory(const std::string& history, const std::vector<THistoryEntry>& entries) {
  for (const THistoryEntry& entry : entries) ::unlink(entry.Path.c_str());
  ::rmdir(history.c_str());
}

// The bounds of the header, applied to every history; `keep` is never removed.
void Prune(const std::string& journalFolder, const std::string& keep) {
  const std::string histories = HistoriesOf(journalFolder);
  struct TFile {
    std::string Path;
    long long Size, Time;
  };
  std::vector<TFile> files;
  std::vector<std::string> names;
  if (const TDirHandle dir = OpenDir(histories)) {
    while (const dirent* d = ::readdir(dir.get()))
      if (d->d_name[0] != '.') names.emplace_back(d->d_name);
  }
  for (const std::string& name : names) {
    const std::string history = histories + name + "/";
    std::vector<THistoryEntry> entries = ReadEntries(history);
    const auto folder = FolderOfHistory(entries);
    struct stat st;
    // Only ENOENT counts as gone; a folder that cannot be examined for another reason keeps its
    // history. The rfind asks whether keep lies in this history, which spares the one that just
    // received a journal.
    if (folder && ::stat(folder->c_str(), &st) != 0 && errno == ENOENT && keep.rfind(history, 0) != 0) {
      RemoveHistory(history, entries);
      continue;
    }
    // The new journal is already among the entries: with 20 before it there are 21, and the lowest
    // number goes. The journal to keep has the highest number in its history, so this loop does
    // not reach it.
    while (entries.size() > kHistoryBatches) {
      ::unlink(entries.front().Path.c_str());
      entries.erase(entries.begin());
    }
    for (const THistoryEntry& entry : entries)
      if (::stat(entry.Path.c_str(), &st) == 0) files.push_back({entry.Path, st.st_size, st.st_mtime});
  }
  // The single journal per folder that earlier versions kept beside the
  // settings is no history any more: it only took room.
  if (const TDirHandle dir = OpenDir(IncludeTrailingDelimiter(journalFolder))) {
    std::vector<std::string> old;
    while (const dirent* d = ::readdir(dir.get())) {
      const std::string_view name(d->d_name);
      if (name.starts_with("undo-") && name.ends_with(kDoneSuffix)) old.emplace_back(name);
    }
    for (const std::string& name : old) ::unlink((IncludeTrailingDelimiter(journalFolder) + name).c_str());
  }
  long long total = 0;
  for (const TFile& file : files) total += file.Size;
  std::sort(files.begin(), files.end(), [](const TFile& a, const TFile& b) { return a.Time < b.Time; });
  // Goes from old to new across the histories until the sum fits. With files of 150, 40 and 30 MiB
  // in that order, the sum 220 exceeds 200, the first goes, and 70 remain.
  for (const TFile& file : files) {
    if (total <= static_cast<long long>(kHistoryBytes)) break;
    if (file.Path == keep) continue;
    ::unlink(file.Path.c_str());
    total -= file.Size;
  }
}

}  // namespace

std::vector<THistoryEntry> ReadHistory(const std::string& journalFolder, const std::string& folder) {
  if (journalFolder.empty()) return {};
  return ReadEntries(HistoryFolder(journalFolder, folder));
}

std::optional<THistoryEntry> UndoCandidate(const std::vector<THistoryEntry>& history) {
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (!it->Undone) return *it;
  return std::nullopt;
}

std::optional<THistoryEntry> RedoCandidate(const std::vector<THistoryEntry>& history) {
  std::optional<THistoryEntry> candidate;
  // Walks back from the newest while journals are undone, so the last one seen is the oldest of
  // that run. With 1 done and 2 and 3 undone, redo gets 2 and undo gets 1; if the newest is done,
  // there is nothing to redo.
  for (auto it = history.rbegin(); it != history.rend() && it->Undone; ++it) candidate = *it;
  return candidate;
}

int CreateHistoryJournal(const std::string& journalFolder, const std::string& folder) {
  if (journalFolder.empty()) return -1;
  const std::string history = HistoryFolder(journalFolder, folder);
  if (!PrivateFolder(HistoriesOf(journalFolder)) || !PrivateFolder(history)) return -1;
  const std::vector<THistoryEntry> entries = ReadEntries(history);
  // Taken before the undone journals are removed, so their numbers are not used again: with 1 done
  // and 2 and 3 undone, the new journal is 4.
  unsigned long long next = entries.empty() ? 1 : entries.back().Number + 1;
  for (const THistoryEntry& entry : entries)
    if (entry.Undone) ::unlink(entry.Path.c_str());
  const std::string path = history + JournalName(next, false);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) Prune(journalFolder, path);
  return fd;
}

void DropNewestJournal(const std::string& journalFolder, const std::string& folder) {
  // Takes the highest number whatever its state, so call it only while the journal to drop is
  // still the newest.
  const std::vector<THistoryEntry> entries = ReadHistory(journalFolder, folder);
  if (!entries.empty()) ::unlink(entries.back().Path.c_str());
}

std::optional<std::string> MarkUndone(const THistoryEntry& entry, bool undone) {
  const std::size_t slash = entry.Path.rfind('/');
  const std::string path = entry.Path.substr(0, slash + 1) + JournalName(entry.Number, undone);
  if (path == entry.Path) return path;
  // The rename changes the state in a single step and keeps the number, hence the order. On
  // failure the old name stands; on success entry.Path is out of date and the returned path must
  // be used.
  if (::rename(entry.Path.c_str(), path.c_str()) != 0) return std::nullopt;
  return path;
}

}  // namespace velkaro
