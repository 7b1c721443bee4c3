// The window's side of clash marks and undo: marked rows in their own text
// colour with a German tool tip, the clash count in the status bar, marks
// that keep describing the preview on screen around the series dialog, and
// "Rückgängig" (Ctrl+Z) taking back the last batch, also after a restart.
#include <QBrush>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QLineEdit>

#include "controls/KVStatusBar.h"
#include "files/ClashMarks.h"
#include "files/RowColour.h"
#include "support/TempDir.h"
#include "ui/Fehler_U.h"
#include "ui/Rename_U.h"
#include "ui/support/MainWindowFixture.h"
#include "ui/support/ModalScript.h"
#include "../files/TreeSnapshot.h"

namespace velkaro::test {
namespace {

class MainWindowUndoTest : public MainWindowFixture {
 protected:
  // Renames in the folder itself, blanks removed: "a 1.txt" wants the name
  // "a1.txt" keeps, "xy .txt" the one "x y.txt" gets first.
  void previewWithClashes() {
    for (const char* name : {"a 1.txt", "a1.txt", "c d.txt", "x y.txt", "xy .txt"}) files.write(name, name);
    startWindow();
    listFolder(files.path());
    form->AutoVerzeichnis->setChecked(false);
    form->Umbenennen->setChecked(true);
    form->KillChar->setText(QStringLiteral(" "));
    click(form->WahlAlle);
    click(form->UpdateList);
  }
  QVariant data(const std::string& name, int role, int column = 1) const {
    return form->ListModel().data(form->ListModel().index(rowOf(name), column), role);
  }
  static QColor colour(TRgb rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }
};

TEST_F(MainWindowUndoTest, APreviewMarksTheRowsThatWouldClash) {
  previewWithClashes();
  EXPECT_EQ(data("a 1.txt", Qt::ForegroundRole).value<QBrush>().color(), colour(kClashTextColour));
  EXPECT_EQ(data("xy .txt", Qt::ForegroundRole).value<QBrush>().color(), colour(kClashTextColour));
  EXPECT_EQ(data("a1.txt", Qt::ForegroundRole).value<QBrush>().color(), colour(kUnchangedTextColour));
  EXPECT_FALSE(data("c d.txt", Qt::ForegroundRole).isValid());
  EXPECT_FALSE(data("x y.txt", Qt::ForegroundRole).isValid());
  EXPECT_EQ(data("xy .txt", Qt::ToolTipRole).toString().toStdString(), ClashReason(TClash::Duplicate));
  EXPECT_EQ(data("a 1.txt", Qt::ToolTipRole).toString().toStdString(), ClashReason(TClash::Exists));
  // The mark colours the text; the checked background stays.
  EXPECT_EQ(data("a 1.txt", Qt::BackgroundRole).value<QBrush>().color(), colour(kCheckedRowColour));

  EXPECT_TRUE(form->KonfliktAnzahl->isVisible());
  EXPECT_EQ(caption(form->KonfliktAnzahl), QStringLiteral("2 Zeile(n) mit Konflikt"));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("5 Einträge"));
  EXPECT_LE(form->KonfliktAnzahl->x() + form->KonfliktAnzahl->width(), form->ListAnzahl->x());
  EXPECT_LE(form->ListAnzahl->x() + form->ListAnzahl->width(), form->MarkAnzahl->x());
  EXPECT_EQ(form->MarkAnzahl->x() + form->MarkAnzahl->width(), form->KVS->width());

  clickRow(rowOf("a 1.txt"));  // a marked row that is selected too
  const QImage shot = form->grab().toImage();
  ASSERT_TRUE(shot.save(QString::fromStdString(std::string(QT_TESTCASE_BUILDDIR) + "/main-window-clashes.png")));
  // Its text (and its symbol) is still drawn dark red on the selected green.
  const QRect row = rowRect(rowOf("a 1.txt")).translated(form->LV->viewport()->mapTo(form.get(), QPoint(0, 0)));
  int red = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x <= row.right(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      red += c.red() > 60 && c.green() < 40 && c.blue() < 40;
    }
  EXPECT_GT(red, 10);

  // Unchecked, a row no longer carries its mark.
  doubleClickRow(rowOf("xy .txt"));
  EXPECT_FALSE(data("xy .txt", Qt::ForegroundRole).isValid());
}

// Besides their colour the marks have a form: bold and a symbol in the first
// column for a clash, italic for a name that stays; nothing for the others.
TEST_F(MainWindowUndoTest, TheMarksHaveAFormBesidesTheirColour) {
  previewWithClashes();
  const struct {
    const char* name;
    bool bold, italic, symbol;
  } rows[] = {
      {"a 1.txt", true, false, true},   // exists
      {"xy .txt", true, false, true},   // duplicate
      {"a1.txt", false, true, false},   // unchanged
      {"c d.txt", false, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    for (int column = 0; column < 3; ++column) {
      const QFont font = data(r.name, Qt::FontRole, column).value<QFont>();
      EXPECT_EQ(font.bold(), r.bold) << "column " << column;
      EXPECT_EQ(font.italic(), r.italic) << "column " << column;
      EXPECT_EQ(!data(r.name, Qt::DecorationRole, column).value<QIcon>().isNull(), r.symbol && column == 0)
          << "column " << column;
    }
  }
}

TEST_F(MainWindowUndoTest, TheBatchDoesWhatTheMarksSaidAndUndoTakesItBackAfterARestart) {
  previewWithClashes();
  const auto before = Snapshot(files.path());
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  form->ErrorDialog().SetSilenced(true);  // the two clashes are reported, unseen
  click(form->Aktion);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"a 1.txt", "a1.txt", "cd.txt", "xy .txt", "xy.txt"}));
  // The two that failed would fail again; the renamed ones have nothing left to do.
  EXPECT_EQ(caption(form->KonfliktAnzahl), QStringLiteral("2 Zeile(n) mit Konflikt"));
  EXPECT_TRUE(form->KonfliktAnzahl->isVisible());
  EXPECT_EQ(data("cd.txt", Qt::ForegroundRole).value<QBrush>().color(), colour(kUnchangedTextColour));
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());

  form->close();
  form.reset();
  startWindow();  // the settings bring the folder back
  ASSERT_EQ(rowOf("cd.txt") >= 0, true);
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), before);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"a 1.txt", "a1.txt", "c d.txt", "x y.txt", "xy .txt"}));
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  key(Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing happens
  EXPECT_EQ(Snapshot(files.path()), before);
}

TEST_F(MainWindowUndoTest, TheButtonFollowsTheChosenFolder) {
  TempDir other;
  other.write("o.txt", "o");
  previewWithClashes();
  form->ErrorDialog().SetSilenced(true);
  click(form->Aktion);
  ASSERT_TRUE(form->Rueckgaengig->isEnabled());
  listFolder(other.path());
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  listFolder(files.path());
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());
  click(form->Rueckgaengig);
  EXPECT_TRUE(files.path().size() > 0 && test::Exists(files.file("c d.txt")));
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
}

// Undone, the folder is listed anew: its preview is stale as after choosing
// the folder, so F5 computes it again.
TEST_F(MainWindowUndoTest, AfterAnUndoTheFolderCanBePreviewedAgain) {
  previewWithClashes();
  form->ErrorDialog().SetSilenced(true);
  click(form->Aktion);
  click(form->Rueckgaengig);
  EXPECT_TRUE(form->UpdateList->isEnabled());
  EXPECT_FALSE(form->Aktion->isEnabled());
  click(form->WahlAlle);
  key(Qt::Key_F5);
  EXPECT_TRUE(form->Aktion->isEnabled());
  EXPECT_TRUE(form->KonfliktAnzahl->isVisible()) << "the same clashes as before the batch";
}

// The series dialog leaves the preview on screen standing when cancelled and
// runs a new one when confirmed; either way the marks are that preview's.
TEST_F(MainWindowUndoTest, MarksDescribeThePreviewOnScreenAroundTheSeriesDialog) {
  for (const char* name : {"a 1.txt", "a1.txt", "b 1.txt", "z3.txt"}) files.write(name, name);
  startWindow();
  listFolder(files.path());
  form->AutoVerzeichnis->setChecked(false);
  form->Umbenennen->setChecked(true);
  form->KillChar->setText(QStringLiteral(" "));
  for (const char* name : {"a 1.txt", "a1.txt", "b 1.txt"}) doubleClickRow(rowOf(name));
  click(form->UpdateList);
  ASSERT_EQ(caption(form->KonfliktAnzahl), QStringLiteral("1 Zeile(n) mit Konflikt"));
  ASSERT_EQ(data("a 1.txt", Qt::ToolTipRole).toString().toStdString(), ClashReason(TClash::Exists));

  TRenameDlg& dlg = form->SeriesDialog();
  {
    ModalScript script({[&](QWidget*) { QTest::mouseClick(dlg.Button2(), Qt::LeftButton); }});
    click(form->RenameFiles);
    EXPECT_EQ(script.played(), 1u);
    EXPECT_EQ(script.unexpected(), 0);
  }
  EXPECT_TRUE(form->Aktion->isEnabled());
  EXPECT_TRUE(form->KonfliktAnzahl->isVisible());
  EXPECT_EQ(caption(form->KonfliktAnzahl), QStringLiteral("1 Zeile(n) mit Konflikt"));
  EXPECT_EQ(data("a 1.txt", Qt::ToolTipRole).toString().toStdString(), ClashReason(TClash::Exists));

  // "z 3.txt" would lose its blank to the name "z3.txt" holds, which is not checked.
  {
    ModalScript script({[&](QWidget*) {
      dlg.Vorlage()->lineEdit()->selectAll();
      QTest::keyClicks(dlg.Vorlage()->lineEdit(), "z #");
      dlg.EAnfang()->setValue(1);
      QTest::mouseClick(dlg.Button1(), Qt::LeftButton);
    }});
    click(form->RenameFiles);
    EXPECT_EQ(script.played(), 1u);
    EXPECT_EQ(script.unexpected(), 0);
  }
  ASSERT_EQ(namesInOrder(), (std::vector<std::string>{"z 1.txt", "z 2.txt", "z 3.txt", "z3.txt"}));
  EXPECT_TRUE(form->Aktion->isEnabled());
  EXPECT_TRUE(form->KonfliktAnzahl->isVisible());
  EXPECT_EQ(caption(form->KonfliktAnzahl), QStringLiteral("1 Zeile(n) mit Konflikt"));
  EXPECT_EQ(data("z 3.txt", Qt::ToolTipRole).toString().toStdString(), ClashReason(TClash::Exists));
  EXPECT_FALSE(data("z 1.txt", Qt::ForegroundRole).isValid());
}

}  // namespace
}  // namespace velkaro::test
