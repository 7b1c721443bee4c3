#include "files/EntryList.h"

#include <algorithm>
#include <string_view>

#include "files/NameOrder.h"
#include "platform/DirListing.h"
#include "platform/Path.h"

namespace velkaro {

// --- Filling -------------------------------------------------------------------

void TEntryList::ScanFolder(const std::string& folder) {
  Assign(folder, ListPlainFiles(folder));
}

void TEntryList::Assign(const std::string& folder, std::vector<std::string> names) {
  if (observer_) observer_->ListAboutToReset();
  entries_.clear();
  pendingRemoval_.clear();
  sortPending_ = false;
  allChanged_ = false;
  changedFirst_ = SIZE_MAX;
  markCount_ = 0;
  lastItem_ = nullptr;
  folder_ = IncludeTrailingDelimiter(folder);
  entries_.reserve(names.size());
  for (std::string& name : names) {
    auto entry = std::make_unique<TNameEntry>();
    entry->TargetFolder = folder_ + name;
    entry->NewName = name;
    entry->CurrentName = std::move(name);
    entries_.push_back(std::move(entry));
  }
  // The observer sees the sorted list only, so the reset covers the sort.
  IEntryListObserver* observer = observer_;
  observer_ = nullptr;
  resort();
  observer_ = observer;
  if (observer_) observer_->ListReset();
}

// --- Reading -------------------------------------------------------------------

std::optional<std::size_t> TEntryList::IndexOf(const TNameEntry* entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() == entry) return i;
  }
  return std::nullopt;
}

std::vector<TNameEntry*> TEntryList::CheckedEntries() const {
  std::vector<TNameEntry*> checked;
  for (const auto& entry : entries_) {
    if (entry->Checked && !pendingRemoval_.contains(entry.get())) checked.push_back(entry.get());
  }
  return checked;
}

// --- Commands ------------------------------------------------------------------

void TEntryList::CheckAll() {
  TEntryListBatch batch(*this);
  for (auto& entry : entries_) entry->Checked = true;
  markCount_ = static_cast<std::int32_t>(entries_.size() - pendingRemoval_.size());
  markAllChanged();
}

void TEntryList::UncheckAll() {
  TEntryListBatch batch(*this);
  for (auto& entry : entries_) entry->Checked = false;
  markCount_ = 0;
  markAllChanged();
}

void TEntryList::CheckSelected() {
  TEntryListBatch batch(*this);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    TNameEntry& entry = *entries_[row];
    if (!entry.Selected || entry.Checked) continue;
    entry.Checked = true;
    ++markCount_;
    markChanged(row);
  }
  clearSelectionInOrder();
}

void TEntryList::UncheckSelected() {
  TEntryListBatch batch(*this);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    TNameEntry& entry = *entries_[row];
    if (!entry.Selected || !entry.Checked) continue;
    entry.Checked = false;
    --markCount_;
    markChanged(row);
  }
}

void TEntryList::RemoveSelected() {
  TEntryListBatch batch(*this);
  for (auto& entry : entries_) {
    if (entry->Selected) RemoveEntry(*entry);
  }
}

void TEntryList::ToggleLastItem() {
  if (!lastItem_) return;
  TEntryListBatch batch(*this);
  const auto row = IndexOf(lastItem_);
  if (!row) return;
  TNameEntry& entry = *entries_[*row];
  entry.Checked = !entry.Checked;
  markCount_ += entry.Checked ? 1 : -1;
  markChanged(*row);
  clearSelectionInOrder();
}

void TEntryList::ClearSelection() {
  TEntryListBatch batch(*this);
  clearSelectionInOrder();
}

// --- Single entries --------------------------------------------------------------

void TEntryList::SetChecked(std::size_t row, bool checked) {
  TNameEntry& entry = *entries_[row];
  if (entry.Checked == checked) return;
  entry.Checked = checked;
  if (!pendingRemoval_.contains(&entry)) markCount_ += checked ? 1 : -1;
  markChanged(row);
}

void TEntryList::SetSelected(std::size_t row, bool selected) {
  TNameEntry& entry = *entries_[row];
  if (entry.Selected == selected) return;
  entry.Selected = selected;
  if (!pendingRemoval_.contains(&entry)) lastItem_ = &entry;
  markChanged(row);
}

void TEntryList::SetCurrentName(TNameEntry& entry, std::string name) {
  entry.CurrentName = std::move(name);
  if (batchDepth_ > 0) {
    sortPending_ = true;
    allChanged_ = true;
    return;
  }
  if (const auto row = IndexOf(&entry)) markChanged(*row);
  resort();
}

void TEntryList::RemoveEntry(TNameEntry& entry) {
  if (pendingRemoval_.contains(&entry)) return;
  if (batchDepth_ > 0) {
    pendingRemoval_.insert(&entry);
    if (entry.Checked) --markCount_;
    if (lastItem_ == &entry) lastItem_ = nullptr;
    return;
  }
  if (const auto row = IndexOf(&entry)) removeNow(*row);
}

void TEntryList::EntriesEdited() { markAllChanged(); }

// --- Order -----------------------------------------------------------------------

void TEntryList::SortByColumn(int index) {
  if (index != 0 && index != 1) return;
  if (index == sortColumn_) {
    sortAscending_ = !sortAscending_;
  } else {
    sortColumn_ = static_cast<std::uint8_t>(index);
  }
  if (batchDepth_ > 0) {
    sortPending_ = true;
  } else {
    resort();
  }
}

int TEntryList::CompareEntries(const TNameEntry& a, const TNameEntry& b) const {
  const std::string& keyA = sortColumn_ == 0 ? a.CurrentName : a.NewName;
  const std::string& keyB = sortColumn_ == 0 ? b.CurrentName : b.NewName;
  return sortAscending_ ? CompareNames(keyA, keyB) : CompareNames(keyB, keyA);
}

namespace {

struct SortItem {
  std::uint64_t prefix;  // the key's first eight folded bytes, big-endian
  std::string_view key;
  std::string_view name;
  std::size_t row;
};

// Most comparisons are settled by the first bytes; packing them into one
// number settles those without a byte loop. Names hold no NUL byte, so the
// zero padding of a short key sorts it before any longer key it begins.
std::uint64_t FoldedPrefix(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    unsigned char c = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    prefix = (prefix << 8) | c;
  }
  return prefix;
}

// A strict total order that agrees with CompareEntries wherever that one is not
// a tie. Ties go by the current name, folded and then byte for byte, which no
// two files of a folder share; so the order never depends on what it was
// before, and sorting once after many renames equals sorting after each.
bool SortsBefore(const SortItem& a, const SortItem& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  int c = CompareNames(a.key, b.key);
  if (c == 0) c = CompareNames(a.name, b.name);
  if (c == 0) c = a.name.compare(b.name);
  return c < 0;
}

}  // namespace

bool TEntryList::resort() {
  sortPending_ = false;
  const std::size_t n = entries_.size();
  std::vector<SortItem> items(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TNameEntry& e = *entries_[i];
    const std::string& key = sortColumn_ == 0 ? e.CurrentName : e.NewName;
    items[i] = {FoldedPrefix(key), key, e.CurrentName, i};
  }
  if (sortAscending_) {
    std::sort(items.begin(), items.end(), SortsBefore);
  } else {
    std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) { return SortsBefore(b, a); });
  }
  bool moved = false;
  for (std::size_t i = 0; i < n && !moved; ++i) moved = items[i].row != i;
  if (!moved) return false;

  if (observer_) observer_->ListAboutToReorder();
  TEntries sorted(n);
  std::vector<std::size_t> newRowOfOldRow(n);
  for (std::size_t i = 0; i < n; ++i) {
    sorted[i] = std::move(entries_[items[i].row]);
    newRowOfOldRow[items[i].row] = i;
  }
  entries_ = std::move(sorted);
  if (observer_) observer_->ListReordered(newRowOfOldRow);
  return true;
}

// --- Batches ----------------------------------------------------------------------

void TEntryList::BeginBatch() {
  if (batchDepth_++ == 0 && observer_) observer_->BeginBatch();
}

void TEntryList::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Rows marked as changed are stale once rows left or moved.
  const bool rowsMarked = changedFirst_ != SIZE_MAX;
  const std::size_t countBefore = entries_.size();
  flushRemovals();
  bool rowsShifted = entries_.size() != countBefore;
  if (sortPending_) rowsShifted = resort() || rowsShifted;
  if (rowsShifted && rowsMarked) allChanged_ = true;
  flushChanges();
  if (observer_) observer_->EndBatch();
}

// --- Helpers -----------------------------------------------------------------------

void TEntryList::markChanged(std::size_t row) {
  if (batchDepth_ == 0) {
    if (observer_) observer_->EntriesChanged(row, row);
    return;
  }
  changedFirst_ = std::min(changedFirst_, row);
  changedLast_ = std::max(changedLast_, row);
}

void TEntryList::markAllChanged() {
  if (batchDepth_ > 0) {
    allChanged_ = true;
  } else if (observer_ && !entries_.empty()) {
    observer_->EntriesChanged(0, entries_.size() - 1);
  }
}

void TEntryList::changeSelection(std::size_t row, bool selected) {
  TNameEntry& entry = *entries_[row];
  entry.Selected = selected;
  if (!pendingRemoval_.contains(&entry)) lastItem_ = &entry;
  markChanged(row);
  if (observer_) observer_->EntrySelectionChanged(row, &entry);
}

// In list order, as the list control deselects: the last entry deselected is
// the one FLastItem names afterwards.
void TEntryList::clearSelectionInOrder() {
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    if (entries_[row]->Selected) changeSelection(row, false);
  }
}

void TEntryList::removeNow(std::size_t row) {
  TNameEntry& entry = *entries_[row];
  if (entry.Checked) --markCount_;
  if (lastItem_ == &entry) lastItem_ = nullptr;
  if (observer_) observer_->EntriesAboutToBeRemoved(row, row);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
  if (observer_) observer_->EntriesRemoved(row, row);
}

// Runs of removed rows go back to front, so the rows named in each event are
// still where the observer last saw them. Past a handful of runs the row-wise
// events would cost the view more than redrawing everything.
void TEntryList::flushRemovals() {
  if (pendingRemoval_.empty()) return;
  constexpr std::size_t kMaxRuns = 16;
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    if (!pendingRemoval_.contains(entries_[row].get())) continue;
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  const auto isPending = [this](const std::unique_ptr<TNameEntry>& e) {
    return pendingRemoval_.contains(e.get());
  };
  if (runs.size() > kMaxRuns) {
    if (observer_) observer_->ListAboutToReset();
    std::erase_if(entries_, isPending);
    pendingRemoval_.clear();
    allChanged_ = false;
    changedFirst_ = SIZE_MAX;
    if (observer_) observer_->ListReset();
    return;
  }
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (observer_) observer_->EntriesAboutToBeRemoved(run->first, run->second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(run->first),
                   entries_.begin() + static_cast<std::ptrdiff_t>(run->second + 1));
    if (observer_) observer_->EntriesRemoved(run->first, run->second);
  }
  pendingRemoval_.clear();
}

void TEntryList::flushChanges() {
  const bool any = allChanged_ || changedFirst_ != SIZE_MAX;
  std::size_t first = allChanged_ ? 0 : changedFirst_;
  std::size_t last = allChanged_ ? entries_.size() - 1 : changedLast_;
  allChanged_ = false;
  changedFirst_ = SIZE_MAX;
  changedLast_ = 0;
  if (!any || entries_.empty() || !observer_) return;
  last = std::min(last, entries_.size() - 1);
  if (first <= last) observer_->EntriesChanged(first, last);
}

}  // namespace velkaro
