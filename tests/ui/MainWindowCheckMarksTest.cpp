// Check marks and the two apply commands: a mark changed after the preview
// leaves "alles übernehmen ..." and "nur Verzeichnisse anlegen" waiting for the
// next preview, and Ctrl+A in the list checks all without selecting anything.
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <functional>

#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class MainWindowCheckMarksTest : public MainWindowFixture {
 protected:
  // a.txt and b.txt checked and previewed (into subfolders, the start value).
  void startPreviewed() {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.write(name, name);
    startWindow();
    listFolder(files.path());
    doubleClickRow(rowOf("a.txt"));
    doubleClickRow(rowOf("b.txt"));
    key(Qt::Key_F5);
    ASSERT_TRUE(form->Aktion->isEnabled());
    ASSERT_TRUE(form->Verzeichnisse->isEnabled());
  }
  void clickCheckBox(const char* name) {
    const QRect cell = form->LV->visualRect(form->ListModel().index(rowOf(name), 0));
    QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + cell.height() / 2 + 2, cell.center().y()));
  }
  bool applyEnabled() const { return form->Aktion->isEnabled() || form->Verzeichnisse->isEnabled(); }
};

TEST_F(MainWindowCheckMarksTest, AMarkChangedAfterThePreviewWaitsForTheNextOne) {
  startPreviewed();
  struct Case {
    const char* what;
    std::function<void()> toggle;
    bool checkedAfter;
    const char* name;
  };
  const Case cases[] = {
      {"double click checks", [&] { doubleClickRow(rowOf("c.txt")); }, true, "c.txt"},
      {"double click unchecks", [&] { doubleClickRow(rowOf("a.txt")); }, false, "a.txt"},
      {"check box checks", [&] { clickCheckBox("a.txt"); }, true, "a.txt"},
      {"check box unchecks", [&] { clickCheckBox("c.txt"); }, false, "c.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.toggle();
    ASSERT_EQ(form->List().At(std::size_t(rowOf(c.name))).Checked, c.checkedAfter);
    EXPECT_FALSE(form->Aktion->isEnabled());
    EXPECT_FALSE(form->Verzeichnisse->isEnabled());
    EXPECT_TRUE(form->UpdateList->isEnabled());
    key(Qt::Key_F5);  // the next preview enables them again
    EXPECT_TRUE(form->Aktion->isEnabled());
    EXPECT_TRUE(form->Verzeichnisse->isEnabled());
  }
}

TEST_F(MainWindowCheckMarksTest, AutoUpdatesPreviewEnablesThemAgain) {
  startPreviewed();
  click(form->Label3D9);  // "Auto Update" on
  ASSERT_TRUE(form->AutoUpdate->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->isActive(); }, 3000));
  doubleClickRow(rowOf("c.txt"));
  EXPECT_FALSE(applyEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Aktion->isEnabled(); }, 3000));
  EXPECT_EQ(form->List().At(std::size_t(rowOf("c.txt"))).TargetFolder, files.file("c/"));
}

// The view's own select-all once selected every row: the checked colour was
// hidden and "aus Liste entfernen" emptied the list.
TEST_F(MainWindowCheckMarksTest, CtrlAInTheListOnlyChecksAll) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.write(name, name);
  startWindow();
  listFolder(files.path());
  clickRow(rowOf("b.txt"));
  form->LV->setFocus();
  QTest::keyClick(form->LV, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("3 Datei(en) markiert."));
  EXPECT_EQ(form->LV->selectionModel()->selectedRows().size(), 1);
  for (const auto& entry : form->List().Entries()) EXPECT_EQ(entry->Selected, entry->CurrentName == "b.txt");
  click(form->EntfList);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"a.txt", "c.txt"}));
}

}  // namespace
}  // namespace velkaro::test
