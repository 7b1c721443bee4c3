// The dialog "Weitere Regeln" as a user works it from the main window.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "persist/SetFile.h"
#include "support/MainWindowFixture.h"
#include "ui/CommandTags.h"
#include "ui/MoreRules_U.h"

namespace velkaro::test {
namespace {

// A name that takes "(a+)+$" billions of steps to give up on.
constexpr const char* kBacktracking = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab.txt";

class MoreRulesDialogTest : public MainWindowFixture {
 protected:
  TMoreRulesDlg& dlg() { return form->MoreRulesDialog(); }
  void openDialog() {
    click(form->WeitereRegeln);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg()));
  }

  // Renaming on, no subfolders, the folder listed and checked.
  void startRenaming(std::initializer_list<const char*> names) {
    for (const char* name : names) files.write(name);
    startWindow();
    form->Umbenennen->setChecked(true);
    form->AutoVerzeichnis->setChecked(false);
    listFolder(files.path());
    click(form->WahlAlle);
  }

  // Types text into a cell of the table as a user does: double click, keys, Enter.
  void typeInto(int row, int column, const QString& text) {
    QTableWidget* table = dlg().Table;
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // The cell's editor, wherever the window system puts the focus meanwhile.
    // (An editor closed before may still wait for its deletion, hidden.)
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // Enter commits the cell through a queued call
  }
  QString note(int row) { return dlg().Table->item(row, TMoreRulesDlg::colNote)->text(); }
  std::string newName(const std::string& name) { return form->List().At(rowOf(name)).NewName.str(); }
  void preview() { click(form->UpdateList); }
};

TEST_F(MoreRulesDialogTest, RowsEditedInTheTableRenameInThePreview) {
  startRenaming({"Foto_alt.jpg", "Bild_alt.jpg"});
  openDialog();
  ASSERT_TRUE(dlg().isVisible());
  EXPECT_EQ(dlg().windowTitle(), QStringLiteral("Weitere Regeln"));

  click(dlg().Add);
  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("_alt"));
  typeInto(0, TMoreRulesDlg::colReplace, QStringLiteral(" neu"));
  EXPECT_TRUE(form->UpdateList->isEnabled());  // stale, as after an edit of the Set's own rules
  preview();
  EXPECT_EQ(newName("Foto_alt.jpg"), "Foto neu.jpg");

  // A second row works on what the first made; up and down change their order.
  click(dlg().Add);
  typeInto(1, TMoreRulesDlg::colFind, QStringLiteral("neu"));
  typeInto(1, TMoreRulesDlg::colReplace, QStringLiteral("2"));
  preview();
  EXPECT_EQ(newName("Foto_alt.jpg"), "Foto 2.jpg");
  click(dlg().Up);  // the current row is the second
  EXPECT_EQ(dlg().Rules().Rows[0].Find, "neu");
  preview();
  EXPECT_EQ(newName("Foto_alt.jpg"), "Foto neu.jpg");
  click(dlg().Down);
  click(dlg().Remove);
  ASSERT_EQ(dlg().Table->rowCount(), 1);
  preview();
  EXPECT_EQ(newName("Bild_alt.jpg"), "Bild neu.jpg");
}

TEST_F(MoreRulesDialogTest, APatternThatDoesNotCompileSaysSoBesideItsRowAndDoesNothing) {
  startRenaming({"IMG_0001.jpg", kBacktracking});
  openDialog();
  click(dlg().Add);
  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("IMG_(\\d+"));
  typeInto(0, TMoreRulesDlg::colReplace, QStringLiteral("Bild $1"));
  EXPECT_EQ(note(0), QString());  // a plain text: nothing to compile
  dlg().Table->item(0, TMoreRulesDlg::colRegular)->setCheckState(Qt::Checked);
  EXPECT_EQ(note(0), QStringLiteral("Fehler an Stelle 9: fehlende schließende Klammer )"));
  preview();
  EXPECT_EQ(newName("IMG_0001.jpg"), "IMG_0001.jpg");

  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("IMG_(\\d+)"));
  EXPECT_EQ(note(0), QString());
  preview();
  EXPECT_EQ(newName("IMG_0001.jpg"), "Bild 0001.jpg");

  // A row stopped by the match limit says so after the preview, and the name stays.
  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("(a+)+$"));
  preview();
  EXPECT_EQ(note(0), QString::fromUtf8(TMoreRulesDlg::kFailedText));
  EXPECT_EQ(newName(kBacktracking), kBacktracking);
}

TEST_F(MoreRulesDialogTest, SwitchesAndNaturalOrderAndTheButtonShowsWhenAnyIsOn) {
  startRenaming({"Müller 10.txt", "Müller 2.txt", "Москва 1.txt"});
  const QColor offColour = form->WeitereRegeln->palette().color(QPalette::ButtonText);
  click(form->WeitereRegeln);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"Müller 10.txt", "Müller 2.txt", "Москва 1.txt"}));
  click(dlg().Natural);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"Müller 2.txt", "Müller 10.txt", "Москва 1.txt"}));
  EXPECT_EQ(form->WeitereRegeln->toolTip(), QStringLiteral("Weitere Regeln an: natürliche Reihenfolge"));
  EXPECT_EQ(form->WeitereRegeln->palette().color(QPalette::ButtonText), QColor(kMoreRulesOnColor));

  click(dlg().SpellOutUmlauts);
  click(dlg().Latin);
  form->Upper->setChecked(true);
  click(dlg().AllLetters);
  preview();
  EXPECT_EQ(newName("Müller 2.txt"), "MUELLER 2.txt");
  EXPECT_EQ(newName("Москва 1.txt"), "MOSKVA 1.txt");
  EXPECT_EQ(form->WeitereRegeln->toolTip(),
            QStringLiteral("Weitere Regeln an: Umlaute ausschreiben, in lateinische Buchstaben, "
                           "Groß-/Kleinschreibung für alle Buchstaben, natürliche Reihenfolge"));

  // Two rows for the picture, one whose pattern does not compile.
  click(dlg().Add);
  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("(\\d+)$"));
  typeInto(0, TMoreRulesDlg::colReplace, QStringLiteral("Nr. $1"));
  dlg().Table->item(0, TMoreRulesDlg::colRegular)->setCheckState(Qt::Checked);
  click(dlg().Add);
  typeInto(1, TMoreRulesDlg::colFind, QStringLiteral("[a-"));
  dlg().Table->item(1, TMoreRulesDlg::colRegular)->setCheckState(Qt::Checked);
  dlg().Table->item(1, TMoreRulesDlg::colMatchCase)->setCheckState(Qt::Unchecked);
  preview();
  EXPECT_EQ(newName("Müller 2.txt"), "MUELLER NR. 2.txt");
  EXPECT_EQ(note(1), QStringLiteral("Fehler an Stelle 4: fehlende ] am Ende einer Zeichenklasse"));
  const QImage shot = dlg().grab().toImage();
  const QString out = QDir(QCoreApplication::applicationDirPath()).filePath("MoreRulesDialog.png");
  EXPECT_TRUE(shot.save(out)) << out.toStdString();

  // Everything off again: the button as it was.
  click(dlg().Remove);
  click(dlg().Remove);
  for (QCheckBox* box : {dlg().SpellOutUmlauts, dlg().Latin, dlg().AllLetters, dlg().Natural}) click(box);
  EXPECT_EQ(form->WeitereRegeln->toolTip(), QString::fromUtf8(kMoreRulesOffHint));
  EXPECT_EQ(form->WeitereRegeln->palette().color(QPalette::ButtonText), offColour);
}

TEST_F(MoreRulesDialogTest, AChangeStartsTheAutoUpdateDelay) {
  startRenaming({"a.txt"});
  form->AutoUpdate->setChecked(true);
  preview();
  form->Timer1->stop();
  click(form->WeitereRegeln);
  click(dlg().Latin);
  EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(MoreRulesDialogTest, SetFilesAndTheNextStartKeepThemResetTakesThemAway) {
  startWindow();
  openDialog();
  click(dlg().Add);
  typeInto(0, TMoreRulesDlg::colFind, QStringLiteral("x"));
  click(dlg().Latin);
  click(dlg().Natural);
  const TMoreRules rules = dlg().Rules();
  const std::string path = files.file("mehr.flt");
  dialogs.saveFiles.push_back(QString::fromStdString(path));
  click(form->Speichern);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, EncodeSet(form->CurrentSet(), rules));

  click(form->Reset);
  EXPECT_EQ(dlg().Rules(), TMoreRules{});
  EXPECT_TRUE(dlg().NaturalOrder());  // a setting of the window, not of a Set
  dialogs.openFiles.push_back(QString::fromStdString(path));
  click(form->Laden);
  EXPECT_EQ(dlg().Rules(), rules);
  EXPECT_EQ(form->List().MoreRules(), rules);

  form->close();  // saves the standard Set and the settings
  form.reset();
  startWindow();
  EXPECT_EQ(form->MoreRulesDialog().Rules(), rules);
  EXPECT_TRUE(form->MoreRulesDialog().NaturalOrder());
  EXPECT_TRUE(form->List().NaturalOrder());
}

}  // namespace
}  // namespace velkaro::test
