#pragma once
// Shared helpers for the entry-list tests: building lists by name and reading
// them back, and an observer that writes down every event as a line of text.
#include <string>
#include <vector>

#include "engine/MemoryFileLookup.h"
#include "files/EntryList.h"

namespace velkaro::test {

inline std::vector<std::string> Names(const TEntryList& list) {
  std::vector<std::string> names;
  for (const auto& entry : list.Entries()) names.push_back(entry->CurrentName.str());
  return names;
}

inline std::size_t RowOf(const TEntryList& list, const std::string& name) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (list.At(i).CurrentName == name) return i;
  }
  throw std::runtime_error("no entry " + name);
}

// The entries are the list's own and not const; tests that stand in for a
// preview, to state exactly what the apply commands get, write them here.
inline TNameEntry& EntryNamed(TEntryList& list, const std::string& name) {
  return const_cast<TNameEntry&>(list.At(RowOf(list, name)));
}

// A preview of every entry, checked first, with one character replacement.
inline void Preview(TEntryList& list, const std::string& from, const std::string& to) {
  list.CheckAll();
  TRenameSet set;
  set.ER = from;
  set.DU = to;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  list.BuildPreview(set, list.FFolder(), TMemoryFileLookup{});
}

inline void Select(TEntryList& list, const std::vector<std::string>& names) {
  for (const auto& name : names) list.SetSelected(RowOf(list, name), true);
}

inline void Check(TEntryList& list, const std::vector<std::string>& names) {
  for (const auto& name : names) list.SetChecked(RowOf(list, name), true);
}

inline std::vector<std::string> NamesWhere(const TEntryList& list, bool TNameEntry::*flag) {
  std::vector<std::string> names;
  for (const auto& entry : list.Entries()) {
    if ((*entry).*flag) names.push_back(entry->CurrentName.str());
  }
  return names;
}

class RecordingObserver : public IEntryListObserver {
 public:
  explicit RecordingObserver(const TEntryList& list) : list_(list) {}
  void BeginBatch() override { events.push_back("begin"); }
  void EndBatch() override { events.push_back("end"); }
  void ListAboutToReset() override { events.push_back("about-reset"); }
  void ListReset() override { events.push_back("reset " + std::to_string(list_.Count())); }
  void EntriesAboutToBeRemoved(std::size_t first, std::size_t last) override {
    events.push_back("about-remove " + Range(first, last) + " " + list_.At(first).CurrentName);
  }
  void EntriesRemoved(std::size_t first, std::size_t last) override {
    events.push_back("removed " + Range(first, last));
  }
  void ListAboutToReorder() override { events.push_back("about-reorder"); }
  void ListReordered(const std::vector<std::size_t>& newRowOfOldRow) override {
    std::string text = "reordered";
    for (std::size_t row : newRowOfOldRow) text += " " + std::to_string(row);
    events.push_back(text);
  }
  void EntriesChanged(std::size_t first, std::size_t last) override {
    events.push_back("changed " + Range(first, last));
  }
  void EntrySelectionChanged(std::size_t row, const TNameEntry* entry) override {
    events.push_back("selection " + std::to_string(row) + " " + entry->CurrentName +
                     (entry->Selected ? " on" : " off"));
  }

  std::vector<std::string> events;

 private:
  static std::string Range(std::size_t first, std::size_t last) {
    return std::to_string(first) + ".." + std::to_string(last);
  }
  const TEntryList& list_;
};

}  // namespace velkaro::test
