/*
 * Tests how the item model stands between an entry list and a selection model, without a view.
 * Selecting or ticking on the model's side must reach the entries, while sorting, removing,
 * checking or listing anew through the list must come back as the right rows and selection. The
 * fixture fills the list first and then attaches the selection, so each test starts from four
 * sorted, unselected entries.
 */
#include "ui/EntryListModel.h"

#include <QBrush>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "engine/MemoryFileLookup.h"

namespace velkaro {
namespace {

class EntryListModelTest : public ::testing::Test {
 protected:
  EntryListModelTest() {
    list.Assign("/f/", {"c.txt", "a.txt", "d.txt", "b.txt"});  // sorted: a b c d
    model.AttachSelection(&selection);
  }
  QModelIndex at(int row, int column = 0) const { return model.index(row, column); }
  void selectRows(std::initializer_list<int> rows) {
    // Each row is selected by a call of its own and added to what is already selected, so the
    // tests can count one selection signal per row.
    for (int row : rows)
      selection.select(at(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QString nameAt(int row) const { return model.data(at(row), Qt::DisplayRole).toString(); }

  // Declaration order matters: the model refers to the list and the selection to the model, so
  // each is built after and destroyed before what it uses.
  TEntryList list;
  TEntryListModel model{list};
  QItemSelectionModel selection{&model};
};

TEST_F(EntryListModelTest, ShowsThreeColumnsOfTheEntries) {
  ASSERT_EQ(model.rowCount(), 4);
  ASSERT_EQ(model.columnCount(), 3);
  const QString headers[] = {"Original", "Neu", "mit Verzeichnis"};
  for (int c = 0; c < 3; ++c) EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole), headers[c]);
  list.SetChecked(0, true);
  TRenameSet set;
  set.ER = "a";
  set.DU = "ä";
  set.Umbenennen = set.AutoVerzeichnis = true;
  list.BuildPreview(set, "/f/", TMemoryFileLookup{});
  EXPECT_EQ(nameAt(0), "a.txt");
  EXPECT_EQ(model.data(at(0, 1), Qt::DisplayRole).toString(), QStringLiteral("ä.txt"));
  EXPECT_EQ(model.data(at(0, 2), Qt::DisplayRole).toString(), QStringLiteral("/f/ä/"));
  EXPECT_TRUE(model.flags(at(0, 0)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(at(0, 1)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.flags(at(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(EntryListModelTest, RowColoursFollowCheckAndSelection) {
  list.SetChecked(0, true);  // checked only
  list.SetChecked(1, true);  // checked and selected
  selectRows({1, 2});        // 2: selected only; 3: neither
  // The tested cells lie in different columns because the colour belongs to the row; the
  // selection's green wins over the light green of the check.
  const QColor lightGreen(196, 255, 196), green(0, 170, 0);
  EXPECT_EQ(model.data(at(0, 2), Qt::BackgroundRole).value<QBrush>().color(), lightGreen);
  EXPECT_EQ(model.data(at(1, 0), Qt::BackgroundRole).value<QBrush>().color(), green);
  EXPECT_EQ(model.data(at(2, 1), Qt::BackgroundRole).value<QBrush>().color(), green);
  EXPECT_FALSE(model.data(at(3), Qt::BackgroundRole).isValid());
}

TEST_F(EntryListModelTest, CheckBoxGoesThroughTheListAndKeepsTheCounter) {
  QSignalSpy toggled(&model, &TEntryListModel::EntryCheckToggled);
  EXPECT_TRUE(model.setData(at(2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(model.setData(at(3), Qt::Checked, Qt::CheckStateRole));
  // Setting the same state again still returns true, but moves neither the counter nor the signal:
  // both stay at 2 after three calls.
  EXPECT_TRUE(model.setData(at(3), Qt::Checked, Qt::CheckStateRole));  // no change
  EXPECT_EQ(list.FMarkCount(), 2);
  EXPECT_EQ(toggled.count(), 2);
  EXPECT_TRUE(model.setData(at(2), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(list.FMarkCount(), 1);
  EXPECT_EQ(model.data(at(3), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  EXPECT_EQ(model.data(at(2), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
  EXPECT_FALSE(model.setData(at(2, 1), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(EntryListModelTest, ViewSelectionGoesIntoTheEntries) {
  QSignalSpy changed(&model, &TEntryListModel::ItemSelectionChanged);
  selectRows({1, 3});
  EXPECT_TRUE(list.At(1).Selected);
  EXPECT_TRUE(list.At(3).Selected);
  EXPECT_FALSE(list.At(0).Selected);
  EXPECT_EQ(list.FLastItem(), &list.At(3));
  selection.select(at(1), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  EXPECT_FALSE(list.At(1).Selected);
  // FLastItem follows the last change, also when it took the selection away.
  EXPECT_EQ(list.FLastItem(), &list.At(1));
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(EntryListModelTest, ViewFollowsSelectionChangesOfTheList) {
  selectRows({0, 2});
  QSignalSpy changed(&model, &TEntryListModel::ItemSelectionChanged);
  list.CheckSelected();  // checks both, then clears the selection
  EXPECT_FALSE(selection.hasSelection());
  // One signal for each of the two entries that lose their selection; the spy was set up after
  // they were selected.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(list.FMarkCount(), 2);
  EXPECT_EQ(model.data(at(2), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
}

TEST_F(EntryListModelTest, SelectionStaysWithItsEntriesThroughSortAndRemoval) {
  selectRows({1});  // b.txt
  // The list is already ascending by name, so this turns it round and b.txt moves from row 1 to
  // row 2.
  list.SortByColumn(0);  // descending: d c b a
  EXPECT_EQ(nameAt(0), "d.txt");
  EXPECT_TRUE(selection.isRowSelected(2, {}));
  EXPECT_EQ(nameAt(2), "b.txt");
  EXPECT_EQ(selection.selectedRows().size(), 1);

  selectRows({0});  // d.txt too
  list.RemoveSelected();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(nameAt(0), "c.txt");
  EXPECT_EQ(nameAt(1), "a.txt");
  // c.txt moves up into row 0, where d.txt was selected, and must not inherit its selection.
  EXPECT_FALSE(selection.hasSelection());
  EXPECT_FALSE(list.At(0).Selected || list.At(1).Selected);
}

TEST_F(EntryListModelTest, ANewListingStartsWithoutSelection) {
  selectRows({0, 1});
  list.Assign("/g/", {"x.txt"});
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(nameAt(0), "x.txt");
  EXPECT_FALSE(selection.hasSelection());
}

}  // namespace
}  // namespace velkaro
