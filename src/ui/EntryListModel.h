#pragma once
// The entry list as the main window's list view sees it: three columns
// ("Original", "Neu", "mit Verzeichnis"), a check box in front of every row,
// the row colours, and the selection mirrored both ways between the view's
// selection model and the entries' Selected flags. Never one widget per row.
#include <QAbstractTableModel>
#include <QItemSelection>

#include "files/EntryList.h"
#include "files/EntryListObserver.h"

class QItemSelectionModel;

namespace velkaro {

class TEntryListModel final : public QAbstractTableModel, private IEntryListObserver {
  Q_OBJECT

 public:
  explicit TEntryListModel(TEntryList& list, QObject* parent = nullptr);
  ~TEntryListModel() override;

  // The view's selection model, whose changes go into the entries and which
  // follows the selection changes the list makes itself.
  void AttachSelection(QItemSelectionModel* selection);

  TEntryList& List() { return list_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // An entry's selection changed, by the user or by the list itself.
  void ItemSelectionChanged(const velkaro::TNameEntry* entry, bool selected);
  // The user toggled a row's own check box (the mark counter has followed).
  void EntryCheckToggled(const velkaro::TNameEntry* entry);

 private:
  // IEntryListObserver
  void BeginBatch() override;
  void EndBatch() override;
  void ListAboutToReset() override;
  void ListReset() override;
  void EntriesAboutToBeRemoved(std::size_t first, std::size_t last) override;
  void EntriesRemoved(std::size_t first, std::size_t last) override;
  void ListAboutToReorder() override;
  void ListReordered(const std::vector<std::size_t>& newRowOfOldRow) override;
  void EntriesChanged(std::size_t first, std::size_t last) override;
  void EntrySelectionChanged(std::size_t row, const TNameEntry* entry) override;

  void viewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void mirrorIntoEntries(const QItemSelection& range, bool selected);
  // Makes the view's selection equal to the entries' Selected flags.
  void selectionFromEntries();

  TEntryList& list_;
  QItemSelectionModel* selection_ = nullptr;
  int batchDepth_ = 0;
  bool selectionPending_ = false;
  // Set while the model itself moves the view's selection, so the change
  // is not mirrored back into the list.
  bool syncing_ = false;
};

}  // namespace velkaro
