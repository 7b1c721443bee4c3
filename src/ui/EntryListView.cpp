#include "ui/EntryListView.h"

#include <QHeaderView>
#include <QPalette>

namespace velkaro {

TEntryListView::TEntryListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps 100,000 rows cheap to lay out
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // the entry list keeps its own order
  setMouseTracking(false);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  header()->setSectionResizeMode(QHeaderView::Stretch);
  header()->setSortIndicatorShown(false);

  // A selected row is green, with its text colour unchanged, and stays so
  // while the list has no focus.
  QPalette pal = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, QColor(0, 170, 0));
    pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
  }
  setPalette(pal);
}

void TEntryListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

}  // namespace velkaro
