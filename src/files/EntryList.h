#pragma once
// The entries of the current folder: their check marks and selection, the
// counter of checked entries, the entry whose selection changed last, and the
// sort order. The entries of one listing live side by side in one block, laid
// out in the order of the scan's sort, and never move: a pointer to an entry
// stays valid while it is listed, whatever the list does to its order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/NameEntry.h"
#include "engine/NamePipeline.h"
#include "engine/RenameSet.h"
#include "files/BatchProgress.h"
#include "files/EntryListObserver.h"
#include "engine/MoreRules.h"
#include "files/NameOrder.h"
#include "kit/TextStore.h"
#include "platform/FileExists.h"
#include "platform/FolderIndex.h"
#include "platform/FolderSnapshot.h"

namespace velkaro {

class TEntryList {
 public:
  // The entries in list order, to read.
  using TEntries = std::span<const TNameEntry* const>;

  TEntryList() = default;
  TEntryList(const TEntryList&) = delete;
  TEntryList& operator=(const TEntryList&) = delete;

  // One observer or none; it must outlive the list or be unset first.
  void SetObserver(IEntryListObserver* observer) { observer_ = observer; }

  // --- Filling -------------------------------------------------------------
  // Replaces the entries with the plain files of `folder`, unchecked and
  // sorted. A folder that cannot be listed gives an empty list, silently.
  // progress, when given, hears the names read so far (of an unknown total, 0).
  // Without recover, leftovers of an interrupted case-only rename stay as they
  // are, unlisted (see ListPlainFilesIn): a dry run changes nothing.
  void ScanFolder(const std::string& folder, IBatchProgress* progress = nullptr, bool recover = true);
  // The same with the names given instead of read from disk.
  void Assign(const std::string& folder, std::vector<std::string> names);
  // Every name of the folder as the last ScanFolder read it (folders and
  // hidden names too), so it holds every CurrentName of the list; nullptr
  // after Assign or once an entry is renamed. The preview, the clash marks and
  // the batch take it in place of a read of their own while the folder's
  // stamp shows it is still right (see FolderIndex).
  std::shared_ptr<const TFolderSnapshot> FolderSnapshot() const { return listingCurrent_ ? listing_ : nullptr; }
  // F's names as the last preview or marks found them, kept for the next.
  TFolderIndex& FolderIndex() { return folderIndex_; }

  // --- Reading -------------------------------------------------------------
  std::size_t Count() const { return order_.size(); }
  bool Empty() const { return order_.empty(); }
  const TNameEntry& At(std::size_t row) const { return *order_[row]; }
  TEntries Entries() const { return TEntries(order_.data(), order_.size()); }
  std::optional<std::size_t> IndexOf(const TNameEntry* entry) const;
  // The checked entries in list order.
  std::vector<TNameEntry*> CheckedEntries() const;

  // --- The window's fields -------------------------------------------------
  std::int32_t FMarkCount() const { return markCount_; }
  // The entry whose selection changed last; nullptr once it left the list.
  const TNameEntry* FLastItem() const { return lastItem_; }
  // The folder of the last scan, ending in the path delimiter.
  const std::string& FFolder() const { return folder_; }
  std::uint8_t FSortColumn() const { return sortColumn_; }
  bool FSortAscending() const { return sortAscending_; }

  // --- Commands on check marks and selection (each one batch) --------------
  void CheckAll();
  void UncheckAll();          // the selection stays
  void CheckSelected();       // then clears the selection
  void UncheckSelected();     // the selection stays
  void RemoveSelected();
  void ToggleLastItem();      // flips FLastItem's mark, then clears the selection
  void ClearSelection();

  // --- Single entries --------------------------------------------------------
  // The list view's own check box; keeps FMarkCount.
  void SetChecked(std::size_t row, bool checked);
  // The list view mirrors its selection here; a change makes the entry FLastItem.
  void SetSelected(std::size_t row, bool selected);
  // A rename on disk: re-sorts (at the end of the batch when inside one).
  void SetCurrentName(TNameEntry& entry, std::string_view name);
  // The entry leaves the list (at the end of the batch when inside one, but it
  // no longer counts and is no longer FLastItem from this call on).
  void RemoveEntry(TNameEntry& entry);

  // --- The preview -------------------------------------------------------------
  // The one way NewName and TargetFolder are written: the name pipeline over
  // every entry in list order, folder being F, as one batch; the observer then
  // hears that every row may show new texts. Returns whether any entry was
  // checked. The list's order, check marks and counter stay as they are.
  // progress, when given, hears how many entries are done every
  // kPreviewProgressStep entries; a preview is not stopped half way.
  bool BuildPreview(const TRenameSet& set, const std::string& folder, const IFileLookup& files,
                    IBatchProgress* progress = nullptr);
  // The rules beside the Set that every preview applies from now on (none at
  // first), and per row whether the last preview's match limit stopped it.
  void SetMoreRules(TMoreRules more) { more_ = std::move(more); }
  const TMoreRules& MoreRules() const { return more_; }
  const std::vector<bool>& FailedRows() const { return failedRows_; }
  // The same against the disk, each folder involved read once for the run;
  // F's names are taken from the listing, or from the last run, instead while
  // F's stamp says they are still right.
  bool BuildPreview(const TRenameSet& set, const std::string& folder, IBatchProgress* progress = nullptr);
  static constexpr std::size_t kPreviewProgressStep = velkaro::kPreviewProgressStep;
  // What the preview's moves would run into: write(entries) sets each entry's
  // Clash, the entries given in list order, and the observer then hears that
  // every row may show a new mark. The marks write as they judge, in their
  // one pass over the entries: a second pass over a large list would cost
  // about as much as their lookups.
  template <typename Write>
  void SetClashMarks(Write&& write) {
    write(std::span<TNameEntry* const>(order_.data(), order_.size()));
    markAllChanged();
  }

  // --- Order -------------------------------------------------------------------
  // 0 sorts by CurrentName, 1 by NewName; the same column again flips the
  // direction. Any other index is ignored.
  void SortByColumn(int index);
  // "natürliche Reihenfolge": numbers in names sort by value (NaturalOrder.h);
  // off at first. Re-sorts the list (at the end of the batch when inside one).
  void SetNaturalOrder(bool natural);
  bool NaturalOrder() const { return natural_; }
  // Gives back the memory kept for the next sort (about 50 bytes an entry),
  // for a caller that sorts once more at most, and needs the room meanwhile.
  void ReleaseSortMemory() {
    sorter_.Release();
    std::vector<std::uint32_t>().swap(naturalRows_);
  }
  int CompareEntries(const TNameEntry& a, const TNameEntry& b) const;

  // --- Batches -----------------------------------------------------------------
  // Changes inside a batch reach the observer at its end, drawn once; the list
  // keeps its order and rows meanwhile, so batch positions stay valid. Nestable.
  void BeginBatch();
  void EndBatch();

 private:
  void markChanged(std::size_t row);
  void markAllChanged();
  void changeSelection(std::size_t row, bool selected);
  void clearSelectionInOrder();
  void removeNow(std::size_t row);
  void flushRemovals();
  bool resort();  // true when any entry moved
  int compareKeys(std::string_view a, std::string_view b) const;
  const std::vector<std::uint32_t>& sortRows(std::span<const std::string_view> keys,
                                             std::span<const std::string_view> names);

  void flushChanges();

  void fill(const std::string& folder, std::span<const std::string_view> names);

  // The entries' texts are views: CurrentName into listing_'s names (or
  // nameTexts_ for names given or renamed to), NewName and TargetFolder into
  // previewTexts_ or CurrentName's bytes.
  std::vector<TNameEntry> storage_;  // sized once per listing, never moved
  std::shared_ptr<const TFolderSnapshot> listing_;
  bool listingCurrent_ = false;  // listing_ holds every CurrentName
  TTextStore nameTexts_, previewTexts_;
  std::vector<TNameEntry*> order_;    // the listed entries, in list order
  // The sort's working memory, kept for the next sort.
  TNameSorter sorter_;
  std::vector<std::string_view> keys_, names_;
  std::vector<std::uint32_t> naturalRows_;
  TFolderIndex folderIndex_;
  IEntryListObserver* observer_ = nullptr;
  std::string folder_;
  std::int32_t markCount_ = 0;
  const TNameEntry* lastItem_ = nullptr;
  std::uint8_t sortColumn_ = 0;
  bool sortAscending_ = true;
  bool natural_ = false;
  TMoreRules more_;
  std::vector<bool> failedRows_;

  // Batch state.
  int batchDepth_ = 0;
  bool sortPending_ = false;
  bool allChanged_ = false;
  std::size_t changedFirst_ = SIZE_MAX;
  std::size_t changedLast_ = 0;
  std::unordered_set<const TNameEntry*> pendingRemoval_;
};

// Holds a batch of the list open for its lifetime.
class TEntryListBatch {
 public:
  explicit TEntryListBatch(TEntryList& list) : list_(list) { list_.BeginBatch(); }
  ~TEntryListBatch() { list_.EndBatch(); }
  TEntryListBatch(const TEntryListBatch&) = delete;
  TEntryListBatch& operator=(const TEntryListBatch&) = delete;

 private:
  TEntryList& list_;
};

}  // namespace velkaro
