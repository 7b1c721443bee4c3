#pragma once
// What the entry list tells the one who shows it. The calls map one to one onto
// an item model's signals: every "About" call comes before the change with the
// old rows still in place, its partner after it. Rows are indexes valid at the
// time of the call; entries can be read through TEntryList::At meanwhile.
#include <cstddef>
#include <vector>

#include "engine/NameEntry.h"

namespace velkaro {

class IEntryListObserver {
 public:
  virtual ~IEntryListObserver() = default;

  // Around every bulk change, outermost only: draw once, at the end.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // The whole list is replaced (a scan), or too much changed to tell row by
  // row. Afterwards the selection lives in the entries' Selected flags.
  virtual void ListAboutToReset() {}
  virtual void ListReset() {}

  // Rows first..last (inclusive) leave the list.
  virtual void EntriesAboutToBeRemoved(std::size_t first, std::size_t last) {
    (void)first, (void)last;
  }
  virtual void EntriesRemoved(std::size_t first, std::size_t last) { (void)first, (void)last; }

  // The order changes; the row count does not. newRowOfOldRow[old] is the row
  // the entry formerly at `old` stands at now.
  virtual void ListAboutToReorder() {}
  virtual void ListReordered(const std::vector<std::size_t>& newRowOfOldRow) {
    (void)newRowOfOldRow;
  }

  // What rows first..last show has changed (names, check marks, colours).
  virtual void EntriesChanged(std::size_t first, std::size_t last) { (void)first, (void)last; }

  // The list itself changed this entry's selection (not a change the view
  // reported through SetSelected): the view mirrors it. The same event the
  // window's list raises for a selection change made by code.
  virtual void EntrySelectionChanged(std::size_t row, const TNameEntry* entry) {
    (void)row, (void)entry;
  }
};

}  // namespace velkaro
