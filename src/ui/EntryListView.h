#pragma once
// The main window's file list: a report view over TEntryListModel with check
// boxes, several rows selectable, whole rows selected, the selection visible
// without focus, the row colours, and a double click reported wherever in the
// list it lands (on a row or on the empty area below the rows).
#include <QTreeView>

namespace velkaro {

class TEntryListView final : public QTreeView {
  Q_OBJECT

 public:
  explicit TEntryListView(QWidget* parent = nullptr);

 signals:
  // After the view has handled the double click, so a click on a row has
  // already selected it.
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace velkaro
