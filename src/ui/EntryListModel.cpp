/*
 * Serves a TEntryList to Qt views as a flat table, reading each cell from the list on demand and
 * keeping no copy of the entries. Changes in the list arrive as observer calls, which come in
 * before and after pairs for resets, removals and reorders and are passed on as Qt's own model
 * notifications. Changes by the user arrive through setData and viewSelectionChanged and are
 * written to the list. Both directions share syncing_, which stops a selection change that came
 * from the list from being written back to it.
 */
#include "ui/EntryListModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QItemSelectionModel>

#include "files/ClashMarks.h"
#include "files/RowColour.h"
#include "ui/ClashSymbol.h"

namespace velkaro {

namespace {

// The values are the column numbers the view sees, so their order is the display order;
// kColumnCount must stay last to remain the count.
enum TColumn { kOriginal, kNeu, kVerzeichnis, kColumnCount };

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString columnText(const TNameEntry& entry, int column) {
  switch (column) {
    case kOriginal: return utf8(entry.CurrentName);
    case kNeu: return utf8(entry.NewName);
    case kVerzeichnis: return utf8(entry.TargetFolder);
  }
  return {};
}

// Turns a flag on for the lifetime of the object.
class TFlagGuard {
 public:
  explicit TFlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  // Restores the earlier value instead of clearing the flag, so an inner guard that ends does not
  // switch off an outer one.
  ~TFlagGuard() { flag_ = old_; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

TEntryListModel::TEntryListModel(TEntryList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
  // The model holds a reference to the list and is called by it, so the list has to outlive the
  // model, whose destructor detaches it again.
  list_.SetObserver(this);
}

TEntryListModel::~TEntryListModel() { list_.SetObserver(nullptr); }

void TEntryListModel::AttachSelection(QItemSelectionModel* selection) {
  selection_ = selection;
  connect(selection_, &QItemSelectionModel::selectionChanged, this,
          &TEntryListModel::viewSelectionChanged);
  // At this point the entries win: whatever the view had selected before is replaced by their
  // Selected flags.
  selectionFromEntries();
}

int TEntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(list_.Count());
}

int TEntryListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TEntryListModel::data(const QModelIndex& index, int role) const {
  // A negative row becomes a huge number in the cast, so this one comparison rejects it too.
  if (!index.isValid() || std::size_t(index.row()) >= list_.Count()) return {};
  const TNameEntry& entry = list_.At(std::size_t(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      return columnText(entry, index.column());
    case Qt::ToolTipRole:
      // A mark judged the row as checked; unchecked since, it no longer applies.
      if (entry.Checked && entry.Clash != TClash::None) return QString::fromStdString(ClashReason(entry.Clash));
      return columnText(entry, index.column());
    case Qt::ForegroundRole:
      // An empty value leaves the view its default text colour.
      if (!entry.Checked) return {};
      if (const auto rgb = MarkForeground(entry.Clash)) return QBrush(QColor(rgb->Red, rgb->Green, rgb->Blue));
      return {};
    case Qt::FontRole: {
      // The marks' form, readable without their colours: bold for a clash,
      // italic for a name that stays as it is.
      if (!entry.Checked || entry.Clash == TClash::None) return {};
      QFont font;
      if (IsClash(entry.Clash)) font.setBold(true);
      else font.setItalic(true);
      return font;
    }
    case Qt::DecorationRole:
      if (index.column() == kOriginal && entry.Checked && IsClash(entry.Clash)) return ClashSymbol();
      return {};
    case Qt::CheckStateRole:
      if (index.column() != kOriginal) return {};
      return entry.Checked ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
      if (const auto rgb = RowBackground(entry)) return QBrush(QColor(rgb->Red, rgb->Green, rgb->Blue));
      return {};
  }
  return {};
}

QVariant TEntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kOriginal: return QStringLiteral("Original");
    case kNeu: return QStringLiteral("Neu");
    case kVerzeichnis: return QStringLiteral("mit Verzeichnis");
  }
  return {};
}

Qt::ItemFlags TEntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == kOriginal) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool TEntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kOriginal) return false;
  const std::size_t row = std::size_t(index.row());
  if (row >= list_.Count()) return false;
  const TNameEntry* entry = &list_.At(row);
  const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
  // Already in the wanted state: reported as handled, but without signals.
  if (entry->Checked == checked) return true;
  list_.SetChecked(row, checked);
  // The whole row is announced, since text colour, font and tooltip depend on Checked in each
  // column.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  emit EntryCheckToggled(entry);
  return true;
}

// --- From the list ----------------------------------------------------------

void TEntryListModel::BeginBatch() { ++batchDepth_; }

void TEntryListModel::EndBatch() {
  // Batches may nest; only the outermost end goes on to rebuild the view's selection.
  if (--batchDepth_ > 0) return;
  batchDepth_ = 0;
  if (selectionPending_) {
    selectionPending_ = false;
    selectionFromEntries();
  }
}

void TEntryListModel::ListAboutToReset() {
  TFlagGuard guard(syncing_);
  beginResetModel();
}

void TEntryListModel::ListReset() {
  {
    TFlagGuard guard(syncing_);
    endResetModel();
  }
  // A selection model drops its selection on a model reset, so it is built again from the flags of
  // the new entries.
  selectionFromEntries();
}

void TEntryListModel::EntriesAboutToBeRemoved(std::size_t first, std::size_t last) {
  TFlagGuard guard(syncing_);
  // Qt needs this call while the rows still exist. The selection model deselects them now, and the
  // guard keeps that from reaching entries about to go.
  beginRemoveRows({}, int(first), int(last));
}

void TEntryListModel::EntriesRemoved(std::size_t, std::size_t) {
  TFlagGuard guard(syncing_);
  endRemoveRows();
}

void TEntryListModel::ListAboutToReorder() {
  TFlagGuard guard(syncing_);
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Moves the persistent indexes, the selection's among them, along with their entries. With
// newRowOfOldRow = {2, 0, 1}, an index on row 0 goes to row 2 and one on row 1 to row 0; the
// column stays. An old row beyond the vector gets an invalid index.
void TEntryListModel::ListReordered(const std::vector<std::size_t>& newRowOfOldRow) {
  TFlagGuard guard(syncing_);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before) {
    const std::size_t oldRow = std::size_t(old.row());
    after.append(oldRow < newRowOfOldRow.size() ? index(int(newRowOfOldRow[oldRow]), old.column())
                                                : QModelIndex());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TEntryListModel::EntriesChanged(std::size_t first, std::size_t last) {
  // Without this check, Count() - 1 would wrap round to the largest size_t on an empty list.
  if (list_.Empty()) return;
  // With 5 entries, a change of 3 to 9 is announced as 3 to 4, and one of 7 to 9 is dropped by the
  // next line.
  last = std::min(last, list_.Count() - 1);
  if (first > last) return;
  emit dataChanged(index(int(first), 0), index(int(last), kColumnCount - 1));
}

void TEntryListModel::EntrySelectionChanged(std::size_t row, const TNameEntry* entry) {
  // Inside a batch the view's selection is rebuilt once at its end; one
  // select call per row would be quadratic on a large list.
  if (batchDepth_ > 0) {
    selectionPending_ = true;
  } else if (selection_ && row < list_.Count()) {
    TFlagGuard guard(syncing_);
    selection_->select(index(int(row), 0), (entry->Selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect) |
                                               QItemSelectionModel::Rows);
  }
  // Sent at once even inside a batch; only the view's selection waits for the end.
  emit ItemSelectionChanged(entry, entry->Selected);
}

// --- From the view ----------------------------------------------------------

void TEntryListModel::viewSelectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected) {
  if (syncing_) return;
  TEntryListBatch batch(list_);
  mirrorIntoEntries(deselected, false);
  mirrorIntoEntries(selected, true);
}

void TEntryListModel::mirrorIntoEntries(const QItemSelection& range, bool selected) {
  for (const QItemSelectionRange& r : range) {
    for (int row = r.top(); row <= r.bottom(); ++row) {
      // Rows only rise within a range, so the rest of it is past the end as well.
      if (std::size_t(row) >= list_.Count()) break;
      const TNameEntry& entry = list_.At(std::size_t(row));
      // A row counts as selected while any of its cells is.
      const bool nowSelected = selected || selection_->isRowSelected(row, {});
      // Skips rows that already agree, so a row met again in another range is not signalled twice.
      if (entry.Selected == nowSelected) continue;
      list_.SetSelected(std::size_t(row), nowSelected);
      emit ItemSelectionChanged(&entry, nowSelected);
    }
  }
}

void TEntryListModel::selectionFromEntries() {
  if (!selection_) return;
  QItemSelection wanted;
  const int rows = int(list_.Count());
  // Joins neighbouring selected rows into one range each, which keeps the selection small. With
  // rows 0, 1, 2 and 4 selected, the first pass adds 0 to 2 and continues at 3, which is skipped;
  // then 4 is added alone.
  for (int row = 0; row < rows;) {
    if (!list_.At(std::size_t(row)).Selected) {
      ++row;
      continue;
    }
    int end = row;
    while (end + 1 < rows && list_.At(std::size_t(end + 1)).Selected) ++end;
    wanted.select(index(row, 0), index(end, kColumnCount - 1));
    row = end + 1;
  }
  TFlagGuard guard(syncing_);
  // One call replaces the old selection; with no entry selected, wanted is empty and the view's
  // selection is cleared.
  selection_->select(wanted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace velkaro
