// The series dialog marks its rows by the rules of the main list before OK.
#include <QBrush>
#include <QTreeView>
#include <gtest/gtest.h>

#include "files/ClashMarks.h"
#include "files/RowColour.h"
#include "support/TempDir.h"
#include "ui/Rename_U.h"

namespace velkaro {
namespace {

using enum TClash;

TEST(RenameDlgMarksTest, EachTemplateMarksItsRowsAsTheBatchWillFindThem) {
  test::TempDir dir;
  // taken.txt and 3.txt are in the folder but not among the rows, so a new name can hit a file
  // outside the series.
  for (const char* name : {"a.txt", "b.txt", "c.txt", "taken.txt", "3.txt"}) dir.write(name, name);
  TRenameDlg dlg;
  dlg.SetFolder(dir.path());
  std::vector<TSeriesRow> rows;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) rows.push_back({name, {}, nullptr});
  dlg.SetRows(rows);
  dlg.SetStartNumber(1);
  // With start number 1, "x" turns all three rows into x.txt: the first may have it, the later two
  // are duplicates. With "taken" the later rows count as duplicates although the file exists too.
  // "#" gives 1.txt, 2.txt and 3.txt, and "*" gives each row its old name.
  const struct {
    const char* pattern;
    std::vector<TClash> marks;
  } cases[] = {
      {"x", {None, Duplicate, Duplicate}},
      {"taken", {Exists, Duplicate, Duplicate}},
      {"#", {None, None, Exists}},  // 3.txt is there
      {"*", {SameAsSource, SameAsSource, SameAsSource}},
  };
  for (const auto& c : cases) {
    dlg.SetTemplateText(c.pattern);
    dlg.ApplyTemplate();
    EXPECT_EQ(dlg.Marks(), c.marks) << c.pattern;
  }
  // The loop ended with "*", so "x" is applied again to get one unmarked row and one duplicate.
  dlg.SetTemplateText("x");
  dlg.ApplyTemplate();
  const QAbstractItemModel* model = dlg.LV()->model();
  EXPECT_EQ(model->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
            QColor(kClashTextColour.Red, kClashTextColour.Green, kClashTextColour.Blue));
  EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString().toStdString(), ClashReason(Duplicate));
  EXPECT_FALSE(model->index(0, 1).data(Qt::ForegroundRole).isValid());
}

TEST(RenameDlgMarksTest, WithoutAFolderNoRowIsMarked) {
  TRenameDlg dlg;
  dlg.SetRows({{"a.txt", {}, nullptr}, {"b.txt", {}, nullptr}});
  // Both rows become x.txt, yet neither is marked as a duplicate.
  dlg.SetTemplateText("x");
  dlg.ApplyTemplate();
  EXPECT_EQ(dlg.Marks(), (std::vector<TClash>{None, None}));
}

}  // namespace
}  // namespace velkaro
