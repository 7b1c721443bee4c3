#include "ui/EntryListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "ui/ColumnWidths.h"

namespace velkaro {

namespace {

// A row's own text colour (a clash mark) stays when the row is selected, as
// every other text colour does.
class TOwnTextColourDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant own = index.data(Qt::ForegroundRole);
    if (own.canConvert<QBrush>()) option->palette.setBrush(QPalette::HighlightedText, qvariant_cast<QBrush>(own));
  }
};

}  // namespace

TEntryListView::TEntryListView(QWidget* parent) : QTreeView(parent) {
  setItemDelegate(new TOwnTextColourDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps 100,000 rows cheap to lay out
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // the entry list keeps its own order
  setMouseTracking(false);
  // A name too long for its column keeps its end, where its number and
  // extension are.
  setTextElideMode(Qt::ElideMiddle);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  header()->setStretchLastSection(false);
  // Measuring every row of a large folder would stall the listing; the rows
  // in view and the next few hundred tell the widths well enough.
  header()->setResizeContentsPrecision(500);
  header()->setSortIndicatorShown(true);
  header()->setSortIndicator(FSortColumn, FSortOrder);
  // A click on a header would flip the arrow by itself; the list's order is
  // what it shows, so any other arrow is put back.
  connect(header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    if (column != FSortColumn || order != FSortOrder) header()->setSortIndicator(FSortColumn, FSortOrder);
  });

  // A selected row is green, with its text colour unchanged, and stays so
  // while the list has no focus.
  QPalette pal = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, QColor(0, 170, 0));
    pal.setColor(group, QPalette::HighlightedText, pal.color(group, QPalette::Text));
  }
  setPalette(pal);
}

void TEntryListView::FitColumns() {
  if (!model()) return;
  const int columns = model()->columnCount();
  std::vector<int> wanted(static_cast<std::size_t>(columns));
  std::vector<int> least(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    wanted[i] = model()->rowCount() > 0 ? sizeHintForColumn(c) : 0;
    least[i] = header()->sectionSizeHint(c);
  }
  if (columns > 1 && wanted[1] < wanted[0]) wanted[1] = wanted[0];
  const std::vector<int> widths = AutoColumnWidths(wanted, least, roomForColumns());
  for (int c = 0; c < columns; ++c) header()->resizeSection(c, widths[static_cast<std::size_t>(c)]);
  FFitted = true;
}

// The list's inner width, less the vertical scroll bar when the rows will
// need one. Counted from the frame, since a hidden list has not laid out its
// viewport yet.
int TEntryListView::roomForColumns() const {
  int room = width() - 2 * frameWidth();
  const int rowHeight = model()->rowCount() > 0 ? sizeHintForRow(0) : 0;
  const int rowsHeight = height() - 2 * frameWidth() - header()->sizeHint().height();
  if (rowHeight > 0 && static_cast<long long>(model()->rowCount()) * rowHeight > rowsHeight)
    room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  return room;
}

void TEntryListView::ShowSortOrder(int column, bool ascending) {
  FSortColumn = column;
  FSortOrder = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
  header()->setSortIndicator(FSortColumn, FSortOrder);
}

void TEntryListView::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // A window started without a folder sizes its empty columns once here.
  if (!FFitted) FitColumns();
}

// The tree view would measure every row of the range to find the area to
// repaint, a quarter second for each change of a million rows; rows out of
// view are drawn afresh anyway once they scroll in. Row 0 still goes through,
// since the view takes every row's height from it.
void TEntryListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
  constexpr int kFewRows = 1000;
  if (!isVisible() || topLeft.parent().isValid() || bottomRight.row() - topLeft.row() < kFewRows) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  QAbstractItemModel* const m = model();
  const auto rowRange = [&](int top, int bottom) {
    QTreeView::dataChanged(m->index(top, topLeft.column()), m->index(bottom, bottomRight.column()), roles);
  };
  const QModelIndex firstShown = indexAt(QPoint(0, 0));
  if (topLeft.row() == 0 && firstShown.row() != 0) rowRange(0, 0);
  if (!firstShown.isValid()) return;
  const QModelIndex lastShown = indexAt(QPoint(0, viewport()->height() - 1));
  const int top = std::max(topLeft.row(), firstShown.row());
  const int bottom = std::min(bottomRight.row(), lastShown.isValid() ? lastShown.row() : m->rowCount() - 1);
  if (top <= bottom) rowRange(top, bottom);
}

void TEntryListView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    event->ignore();  // the window still sees the key
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TEntryListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

}  // namespace velkaro
