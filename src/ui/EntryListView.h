#pragma once
// The main window's file list: a report view over TEntryListModel with check
// boxes, several rows selectable, whole rows selected, the selection visible
// without focus, the row colours, and a double click reported wherever in the
// list it lands (on a row or on the empty area below the rows). The columns
// size themselves at start and after each listing; the user may drag their
// edges, and the sorted column's header shows the direction.
#include <QTreeView>

namespace velkaro {

class TEntryListView final : public QTreeView {
  Q_OBJECT

 public:
  explicit TEntryListView(QWidget* parent = nullptr);

  // Sizes the columns to their texts within the list's width (a listing's
  // names; "Neu" is sized like "Original" while it is still empty, since the
  // new names grow out of the old). Sizes the user dragged give way.
  void FitColumns();

  // The arrow in the header: on column 0 or 1, up for ascending.
  void ShowSortOrder(int column, bool ascending);

 signals:
  // After the view has handled the double click, so a click on a row has
  // already selected it.
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Ctrl+A is the window's "alle wählen" alone: the view's own select-all
  // would hide the checked colour and arm "aus Liste entfernen" for every row.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A change over many rows repaints the rows in view only.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  int roomForColumns() const;

  int FSortColumn = 0;
  Qt::SortOrder FSortOrder = Qt::AscendingOrder;
  bool FFitted = false;
};

}  // namespace velkaro
