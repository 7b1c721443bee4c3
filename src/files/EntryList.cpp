#include "files/EntryList.h"

#include <algorithm>
#include <string_view>

#include "engine/NamePipeline.h"
#include "files/NameOrder.h"
#include "files/NaturalOrder.h"
#include "kit/LargePages.h"
#include "platform/DirListing.h"
#include "platform/ListedFileLookup.h"
#include "platform/Path.h"

namespace velkaro {

// --- Filling -------------------------------------------------------------------

void TEntryList::ScanFolder(const std::string& folder, IBatchProgress* progress, bool recover) {
  auto all = std::make_shared<TFolderSnapshot>();
  std::function<void(std::size_t)> onProgress;
  if (progress) onProgress = [progress](std::size_t read) { progress->Continue(read, 0); };
  const std::vector<std::size_t> at = ListPlainFilesIn(folder, *all, onProgress, recover);
  std::vector<std::string_view> names(at.size());
  const char* bytes = all->Names().data();
  for (std::size_t i = 0; i < at.size(); ++i) names[i] = bytes + at[i];
  fill(folder, names);
  nameTexts_.Clear();  // after fill: the old entries may have pointed there
  listing_ = std::move(all);
  listingCurrent_ = true;
}

void TEntryList::Assign(const std::string& folder, std::vector<std::string> names) {
  // The old entries may point at the old store's texts until fill made them anew.
  TTextStore given;
  std::vector<std::string_view> kept(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) kept[i] = given.Keep(names[i]);
  fill(folder, kept);
  nameTexts_.Swap(given);
  listing_.reset();
  listingCurrent_ = false;
}

void TEntryList::fill(const std::string& folder, std::span<const std::string_view> names) {
  if (observer_) observer_->ListAboutToReset();
  pendingRemoval_.clear();
  sortPending_ = false;
  allChanged_ = false;
  changedFirst_ = SIZE_MAX;
  markCount_ = 0;
  lastItem_ = nullptr;
  folder_ = IncludeTrailingDelimiter(folder);
  // Sorted before the entries are made, so that they lie in list order and a
  // walk over the list walks memory front to back.
  const std::vector<std::uint32_t>& rows = sortRows(names, names);
  order_.clear();
  // A listing of about the size of the last one (F5 on the same folder) is
  // made in the old one's memory; a far smaller one gives the memory back.
  const std::size_t n = names.size();
  if (storage_.capacity() < n || storage_.capacity() / 4 > n + 1024) {
    std::vector<TNameEntry>().swap(storage_);  // "= {}" would keep the memory
    storage_.reserve(n);
    AdviseLargePages(storage_.data(), n * sizeof(TNameEntry));
    previewTexts_.Release();
  }
  storage_.clear();  // the memory stays
  previewTexts_.Clear();
  order_.reserve(n);
  // The names are taken in sorted order, all over memory: ask for them ahead,
  // the view first and, once it is near, the bytes.
  constexpr std::size_t kAhead = 32;
  for (std::size_t i = 0; i < n && i < kAhead; ++i) __builtin_prefetch(&names[rows[i]]);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&names[rows[i + kAhead]]);
    if (i + kAhead / 2 < n) __builtin_prefetch(names[rows[i + kAhead / 2]].data());
    TNameEntry& entry = storage_.emplace_back();  // unchecked, unselected
    const std::string_view name = names[rows[i]];
    entry.CurrentName.Refer(name);
    entry.NewName.Refer(name);
    entry.TargetFolder.Refer(previewTexts_.Keep(folder_, name));
    order_.push_back(&entry);
  }
  // The observer sees the sorted list only, so the reset covers the sort; by
  // NewName the order equals the one just made, as NewName is the file name.
  if (observer_) observer_->ListReset();
}

// --- Reading -------------------------------------------------------------------

std::optional<std::size_t> TEntryList::IndexOf(const TNameEntry* entry) const {
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i] == entry) return i;
  }
  return std::nullopt;
}

std::vector<TNameEntry*> TEntryList::CheckedEntries() const {
  std::vector<TNameEntry*> checked;
  for (TNameEntry* entry : order_) {
    if (entry->Checked && !pendingRemoval_.contains(entry)) checked.push_back(entry);
  }
  return checked;
}

// --- Commands ------------------------------------------------------------------

void TEntryList::CheckAll() {
  TEntryListBatch batch(*this);
  for (TNameEntry* entry : order_) entry->Checked = true;
  markCount_ = static_cast<std::int32_t>(order_.size() - pendingRemoval_.size());
  markAllChanged();
}

void TEntryList::UncheckAll() {
  TEntryListBatch batch(*this);
  for (TNameEntry* entry : order_) entry->Checked = false;
  markCount_ = 0;
  markAllChanged();
}

void TEntryList::CheckSelected() {
  TEntryListBatch batch(*this);
  for (std::size_t row = 0; row < order_.size(); ++row) {
    TNameEntry& entry = *order_[row];
    if (!entry.Selected || entry.Checked) continue;
    entry.Checked = true;
    ++markCount_;
    markChanged(row);
  }
  clearSelectionInOrder();
}

void TEntryList::UncheckSelected() {
  TEntryListBatch batch(*this);
  for (std::size_t row = 0; row < order_.size(); ++row) {
    TNameEntry& entry = *order_[row];
    if (!entry.Selected || !entry.Checked) continue;
    entry.Checked = false;
    --markCount_;
    markChanged(row);
  }
}

void TEntryList::RemoveSelected() {
  TEntryListBatch batch(*this);
  for (TNameEntry* entry : order_) {
    if (entry->Selected) RemoveEntry(*entry);
  }
}

void TEntryList::ToggleLastItem() {
  if (!lastItem_) return;
  TEntryListBatch batch(*this);
  const auto row = IndexOf(lastItem_);
  if (!row) return;
  TNameEntry& entry = *order_[*row];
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
  TNameEntry& entry = *order_[row];
  if (entry.Checked == checked) return;
  entry.Checked = checked;
  if (!pendingRemoval_.contains(&entry)) markCount_ += checked ? 1 : -1;
  markChanged(row);
}

void TEntryList::SetSelected(std::size_t row, bool selected) {
  TNameEntry& entry = *order_[row];
  if (entry.Selected == selected) return;
  entry.Selected = selected;
  if (!pendingRemoval_.contains(&entry)) lastItem_ = &entry;
  markChanged(row);
}

void TEntryList::SetCurrentName(TNameEntry& entry, std::string_view name) {
  entry.CurrentName.Refer(nameTexts_.Keep(name));
  listingCurrent_ = false;  // the listing no longer holds every name of the list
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

// --- The preview -------------------------------------------------------------------

bool TEntryList::BuildPreview(const TRenameSet& set, const std::string& folder, const IFileLookup& files,
                              IBatchProgress* progress) {
  TEntryListBatch batch(*this);
  const TPreviewProgress report = [progress](std::size_t done, std::size_t total) { progress->Continue(done, total); };
  // Every entry lets go of the last run's texts before their store is filled
  // anew: a row drawn while the run reports progress shows no stale bytes.
  for (TNameEntry& entry : storage_) {
    entry.NewName = entry.CurrentName;
    entry.TargetFolder.Refer(folder_);
  }
  previewTexts_.Clear();
  const bool anyChecked =
      RunPreview(order_, set, folder, files, progress ? &report : nullptr, &previewTexts_, more_, &failedRows_);
  markAllChanged();
  return anyChecked;
}

bool TEntryList::BuildPreview(const TRenameSet& set, const std::string& folder, IBatchProgress* progress) {
  const TListedFileLookup disk(folder, &folderIndex_, FolderSnapshot());
  return BuildPreview(set, folder, disk, progress);
}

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

void TEntryList::SetNaturalOrder(bool natural) {
  if (natural == natural_) return;
  natural_ = natural;
  if (batchDepth_ > 0) {
    sortPending_ = true;
  } else {
    resort();
  }
}

int TEntryList::CompareEntries(const TNameEntry& a, const TNameEntry& b) const {
  const std::string_view keyA = sortColumn_ == 0 ? a.CurrentName : a.NewName;
  const std::string_view keyB = sortColumn_ == 0 ? b.CurrentName : b.NewName;
  return sortAscending_ ? compareKeys(keyA, keyB) : compareKeys(keyB, keyA);
}

int TEntryList::compareKeys(std::string_view a, std::string_view b) const {
  return natural_ ? CompareNamesNatural(a, b) : CompareNames(a, b);
}

const std::vector<std::uint32_t>& TEntryList::sortRows(std::span<const std::string_view> keys,
                                                       std::span<const std::string_view> names) {
  if (!natural_) return sorter_.Sort(keys, names, sortAscending_);
  naturalRows_ = NaturalSortedRows(keys, names, sortAscending_);
  return naturalRows_;
}

bool TEntryList::resort() {
  sortPending_ = false;
  const std::size_t n = order_.size();
  // A batch that renamed in place mostly keeps the order. When every row is
  // strictly before the next, the sort could only give the order back.
  bool inOrder = true;
  for (std::size_t i = 1; i < n && inOrder; ++i) {
    const int c = sortColumn_ == 0 ? compareKeys(order_[i - 1]->CurrentName, order_[i]->CurrentName)
                                   : compareKeys(order_[i - 1]->NewName, order_[i]->NewName);
    inOrder = sortAscending_ ? c < 0 : c > 0;
  }
  if (inOrder) return false;
  keys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) keys_[i] = sortColumn_ == 0 ? order_[i]->CurrentName : order_[i]->NewName;
  names_.resize(sortColumn_ != 0 ? n : 0);
  for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = order_[i]->CurrentName;
  const std::vector<std::uint32_t>& rows = sortRows(keys_, sortColumn_ == 0 ? keys_ : names_);
  keys_.clear();
  names_.clear();
  bool moved = false;
  for (std::size_t i = 0; i < n && !moved; ++i) moved = rows[i] != i;
  if (!moved) return false;

  if (observer_) observer_->ListAboutToReorder();
  std::vector<TNameEntry*> sorted(n);
  std::vector<std::size_t> newRowOfOldRow(n);
  for (std::size_t i = 0; i < n; ++i) {
    sorted[i] = order_[rows[i]];
    newRowOfOldRow[rows[i]] = i;
  }
  order_ = std::move(sorted);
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
  const std::size_t countBefore = order_.size();
  flushRemovals();
  bool rowsShifted = order_.size() != countBefore;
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
  } else if (observer_ && !order_.empty()) {
    observer_->EntriesChanged(0, order_.size() - 1);
  }
}

void TEntryList::changeSelection(std::size_t row, bool selected) {
  TNameEntry& entry = *order_[row];
  entry.Selected = selected;
  if (!pendingRemoval_.contains(&entry)) lastItem_ = &entry;
  markChanged(row);
  if (observer_) observer_->EntrySelectionChanged(row, &entry);
}

// In list order, as the list control deselects: the last entry deselected is
// the one FLastItem names afterwards.
void TEntryList::clearSelectionInOrder() {
  for (std::size_t row = 0; row < order_.size(); ++row) {
    if (order_[row]->Selected) changeSelection(row, false);
  }
}

void TEntryList::removeNow(std::size_t row) {
  TNameEntry& entry = *order_[row];
  if (entry.Checked) --markCount_;
  if (lastItem_ == &entry) lastItem_ = nullptr;
  if (observer_) observer_->EntriesAboutToBeRemoved(row, row);
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(row));
  if (observer_) observer_->EntriesRemoved(row, row);
}

// Runs of removed rows go back to front, so the rows named in each event are
// still where the observer last saw them. Past a handful of runs the row-wise
// events would cost the view more than redrawing everything.
void TEntryList::flushRemovals() {
  if (pendingRemoval_.empty()) return;
  constexpr std::size_t kMaxRuns = 16;
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t row = 0; row < order_.size(); ++row) {
    if (!pendingRemoval_.contains(order_[row])) continue;
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  const auto isPending = [this](const TNameEntry* e) { return pendingRemoval_.contains(e); };
  if (runs.size() > kMaxRuns) {
    if (observer_) observer_->ListAboutToReset();
    std::erase_if(order_, isPending);
    pendingRemoval_.clear();
    allChanged_ = false;
    changedFirst_ = SIZE_MAX;
    if (observer_) observer_->ListReset();
    return;
  }
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (observer_) observer_->EntriesAboutToBeRemoved(run->first, run->second);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(run->first),
                 order_.begin() + static_cast<std::ptrdiff_t>(run->second + 1));
    if (observer_) observer_->EntriesRemoved(run->first, run->second);
  }
  pendingRemoval_.clear();
}

void TEntryList::flushChanges() {
  const bool any = allChanged_ || changedFirst_ != SIZE_MAX;
  std::size_t first = allChanged_ ? 0 : changedFirst_;
  std::size_t last = allChanged_ ? order_.size() - 1 : changedLast_;
  allChanged_ = false;
  changedFirst_ = SIZE_MAX;
  changedLast_ = 0;
  if (!any || order_.empty() || !observer_) return;
  last = std::min(last, order_.size() - 1);
  if (first <= last) observer_->EntriesChanged(first, last);
}

}  // namespace velkaro
