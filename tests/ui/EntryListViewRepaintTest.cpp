// A change over many rows of a long list repaints the rows in view, wherever
// the list is scrolled to, though the view no longer walks the whole range.
#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/EntryListModel.h"
#include "ui/EntryListView.h"

namespace velkaro {
namespace {

// Collects what the viewport is asked to paint.
class TPaintedArea : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

constexpr int kRows = 5000;

class EntryListViewRepaintTest : public ::testing::TestWithParam<int> {
 protected:
  EntryListViewRepaintTest() {
    std::vector<std::string> names;
    for (int i = 0; i < kRows; ++i) names.push_back("f" + std::to_string(100000 + i) + ".txt");
    list.Assign("/f/", names);
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    view.viewport()->installEventFilter(&area);
    QApplication::processEvents();
  }
  TEntryList list;
  TEntryListModel model{list};
  TEntryListView view;
  TPaintedArea area;
};

TEST_P(EntryListViewRepaintTest, CheckingAllRepaintsTheRowsInView) {
  view.scrollTo(model.index(GetParam(), 0), QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();
  area.painted = {};
  {
    TEntryListBatch batch(list);
    list.CheckAll();
  }
  QApplication::processEvents();
  const QRect shown = view.viewport()->rect();
  for (const QPoint at : {shown.topLeft(), shown.center(), QPoint(0, shown.bottom() - 2)}) {
    const QModelIndex row = view.indexAt(at);
    ASSERT_TRUE(row.isValid());
    EXPECT_TRUE(area.painted.contains(view.visualRect(row))) << "row " << row.row();
  }
}

INSTANTIATE_TEST_SUITE_P(ScrolledTo, EntryListViewRepaintTest, ::testing::Values(0, kRows / 2, kRows - 1));

}  // namespace
}  // namespace velkaro
