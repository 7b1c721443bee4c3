// A whole session as a user goes through it, on real folders.
#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/Fehler_U.h"
#include "ui/Rename_U.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

// Drives the window with keys and clicks through complete jobs and then checks the files on disk,
// the list and the enabled buttons. Each job follows the same path: list a folder, check entries,
// set rules, run the preview, then apply. Apply is possible only while the preview is fresh, so
// the order of the steps matters. Answers for dialogs have to be prepared before the click or key
// that opens them, because that call returns only after the dialog has closed.
class MainWindowSessionTest : public MainWindowFixture {};

TEST_F(MainWindowSessionTest, ChooseCheckRulePreviewApply) {
  files.write("urlaub_a.jpg", "A");
  files.write("urlaub_b.jpg", "B");
  files.write("notiz.txt", "N");
  startWindow();

  key(Qt::Key_F2);
  // F2 opened the browser; nothing was chosen yet, so the script cancelled.
  dialogs.folders.push_back(QString::fromStdString(files.path()));
  key(Qt::Key_F2);
  // An ASSERT, since the steps below look up rows by name and would work with wrong indexes if the
  // listing had failed.
  ASSERT_EQ(form->List().Count(), 3u);
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("3 Einträge"));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_FALSE(form->RenameFiles->isEnabled());

  // Check the two photos: one by double click, one through the selection.
  doubleClickRow(rowOf("urlaub_a.jpg"));
  clickRow(rowOf("urlaub_b.jpg"));
  // Checks the selected rows in addition to those already checked. The count of 2 shows that the
  // first photo kept its mark although the selection had moved on.
  click(form->WahlMark);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("2 Datei(en) markiert."));
  EXPECT_TRUE(form->RenameFiles->isEnabled());

  // Rules: cut up to "_", capitals, rename as well, no subfolders.
  QTest::keyClicks(form->KillAnfang, "_");
  // A click on a label toggles the option box beside it, as the three checks below confirm.
  click(form->Label3D8);    // "alles in Großschrift"
  click(form->Label3D16);   // "mit Umbenennen"
  click(form->Label3D11);   // "neues Unterverzeichnis" off
  EXPECT_TRUE(form->Upper->isChecked());
  EXPECT_TRUE(form->Umbenennen->isChecked());
  EXPECT_FALSE(form->AutoVerzeichnis->isChecked());
  // Changed rules make the preview stale: refreshing becomes possible and applying stays blocked
  // until F5.
  EXPECT_TRUE(form->UpdateList->isEnabled());
  EXPECT_FALSE(form->Aktion->isEnabled());

  key(Qt::Key_F5);
  EXPECT_FALSE(form->UpdateList->isEnabled());
  EXPECT_TRUE(form->Aktion->isEnabled());
  // Stays off although the preview is fresh, because the option for a new subfolder was switched
  // off above.
  EXPECT_FALSE(form->Verzeichnisse->isEnabled());
  // This refers to an entry inside the list, so it is read only before the apply step changes the
  // entries.
  const TNameEntry& a = form->List().At(std::size_t(rowOf("urlaub_a.jpg")));
  // "urlaub_a.jpg" loses everything up to and including "_", which leaves "a.jpg". Capitals then
  // change the stem only, giving "A.jpg" with its extension still small.
  EXPECT_EQ(a.NewName, "A.jpg");

  click(form->Aktion);
  std::string content;
  // The contents differ per file, so a mix-up of the two targets would show, not just a missing
  // file.
  EXPECT_TRUE(ReadWholeFile(files.file("A.jpg"), content));
  EXPECT_EQ(content, "A");
  EXPECT_TRUE(ReadWholeFile(files.file("B.jpg"), content));
  EXPECT_EQ(content, "B");
  EXPECT_TRUE(Exists(files.file("notiz.txt")));
  EXPECT_FALSE(Exists(files.file("urlaub_a.jpg")));
  // Renamed in place: the entries stay, checked, under their new names.
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"A.jpg", "B.jpg", "notiz.txt"}));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("3 Einträge"));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("2 Datei(en) markiert."));
  // Applying uses the preview up. Both buttons stay off until the next one, although the entries
  // are still checked.
  EXPECT_FALSE(form->Aktion->isEnabled());
  EXPECT_FALSE(form->Verzeichnisse->isEnabled());
}

TEST_F(MainWindowSessionTest, MoveIntoSubfoldersRemovesTheEntries) {
  files.write("Bild1.png", "1");
  files.write("Bild2.png", "2");
  startWindow();
  listFolder(files.path());
  key(Qt::Key_A, Qt::ControlModifier);
  click(form->UpdateList);
  EXPECT_TRUE(form->Verzeichnisse->isEnabled());  // AutoVerzeichnis is on from the start
  click(form->Aktion);
  std::string content;
  // The folder takes the file's name without its extension. Renaming is off by default, so the
  // file keeps its name inside the folder.
  EXPECT_TRUE(ReadWholeFile(files.file("Bild1/Bild1.png"), content));
  EXPECT_EQ(content, "1");
  EXPECT_TRUE(ReadWholeFile(files.file("Bild2/Bild2.png"), content));
  EXPECT_EQ(content, "2");
  // The files have left the listed folder, so their entries go even though AutoDel is off.
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("0 Einträge"));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_FALSE(form->RenameFiles->isEnabled());
}

TEST_F(MainWindowSessionTest, OnlyFoldersCreatesTheTargetFolders) {
  files.write("Reise.jpg");
  startWindow();
  listFolder(files.path());
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_F5);
  click(form->Verzeichnisse);
  EXPECT_TRUE(Exists(files.file("Reise")));
  // The file itself must stay where it was, and its entry stays in the list.
  EXPECT_TRUE(Exists(files.file("Reise.jpg")));
  EXPECT_EQ(form->List().Count(), 1u);
  EXPECT_FALSE(form->Verzeichnisse->isEnabled());
  EXPECT_FALSE(form->Aktion->isEnabled());
}

// Once the dialog is up: runs `before` (if any), then presses the button.
void pressWhenShown(QDialog& dialog, QAbstractButton* button, bool& pressed,
                    std::function<void()> before = {}) {
  // The zero timer fires in the next event loop, which is the dialog's own once the click has
  // opened it. This must therefore be armed before that click. The lambda keeps references to the
  // dialog and to pressed, so both have to live until then.
  QTimer::singleShot(0, &dialog, [&dialog, button, &pressed, before] {
    // The timer fires only once. If the dialog is not up by then, pressed stays false and the
    // caller's ASSERT reports it.
    if (!dialog.isVisible()) return;
    if (before) before();
    QTest::mouseClick(button, Qt::LeftButton);
    pressed = true;
  });
}

TEST_F(MainWindowSessionTest, SeriesRenameThroughItsDialog) {
  files.write("Foto 7.jpg", "7");
  files.write("Foto 8.png", "8");
  startWindow();
  listFolder(files.path());
  key(Qt::Key_A, Qt::ControlModifier);
  TRenameDlg& dlg = form->SeriesDialog();
  bool pressed = false;
  QString proposed;
  pressWhenShown(dlg, dlg.Button1(), pressed, [&] {
    proposed = dlg.Vorlage()->currentText();
    // Selecting all first makes the typed template replace the proposal instead of being added to
    // it.
    dlg.Vorlage()->lineEdit()->selectAll();
    QTest::keyClicks(dlg.Vorlage()->lineEdit(), "Reise ##");
  });
  click(form->RenameFiles);
  ASSERT_TRUE(pressed);
  // Common text of "Foto 7" and "Foto 8", with one "#" standing for the single digit.
  EXPECT_EQ(proposed, QStringLiteral("Foto #"));
  std::string content;
  // "##" asks for two digits, so 7 becomes "07". Each file keeps its own extension.
  EXPECT_TRUE(ReadWholeFile(files.file("Reise 07.jpg"), content));
  EXPECT_EQ(content, "7");
  EXPECT_TRUE(ReadWholeFile(files.file("Reise 08.png"), content));
  EXPECT_EQ(content, "8");
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"Reise 07.jpg", "Reise 08.png"}));
  EXPECT_EQ(dlg.TemplateHistory(), (std::vector<std::string>{"Reise ##"}));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("2 Datei(en) markiert."));
  // The preview ran at the end: the apply button is on, the preview fresh.
  EXPECT_TRUE(form->Aktion->isEnabled());
  EXPECT_FALSE(form->UpdateList->isEnabled());
}

TEST_F(MainWindowSessionTest, CancelledSeriesTouchesNothing) {
  files.write("a.txt");
  startWindow();
  listFolder(files.path());
  key(Qt::Key_A, Qt::ControlModifier);
  bool pressed = false;
  pressWhenShown(form->SeriesDialog(), form->SeriesDialog().Button2(), pressed);
  click(form->RenameFiles);
  // Without this the checks below would also pass if the dialog had never opened.
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(Exists(files.file("a.txt")));
  // A template that was not confirmed is not remembered.
  EXPECT_TRUE(form->SeriesDialog().TemplateHistory().empty());
  EXPECT_FALSE(form->Aktion->isEnabled());
}

TEST_F(MainWindowSessionTest, AClashIsShownInTheErrorDialogAndTheBatchGoesOn) {
  files.write("a.txt", "a");
  files.write("b.txt", "b");
  startWindow();
  listFolder(files.path());
  for (const char* name : {"a.txt", "b.txt"}) doubleClickRow(rowOf(name));
  click(form->Label3D8);   // capitals
  click(form->Label3D16);  // rename as well
  click(form->Label3D11);  // no subfolders
  key(Qt::Key_F5);
  ASSERT_EQ(form->List().At(std::size_t(rowOf("b.txt"))).NewName, "B.txt");
  // Written after the preview, so the clash only comes up while applying. It needs a file system
  // that tells "b.txt" from "B.txt"; elsewhere this line would overwrite the source file.
  files.write("B.txt", "in the way");
  bool pressed = false;
  pressWhenShown(form->ErrorDialog(), form->ErrorDialog().Button1(), pressed);
  click(form->Aktion);
  ASSERT_TRUE(pressed);
  const QString text = form->ErrorDialog().MessageText();
  // The message starts with the full source path and an arrow, so the user can tell which entry
  // failed.
  EXPECT_TRUE(text.startsWith(QString::fromStdString(files.file("b.txt") + " -> ")));
  std::string content;
  // The failure of one entry must not hold back the other.
  EXPECT_TRUE(ReadWholeFile(files.file("A.txt"), content));
  EXPECT_EQ(content, "a");
  EXPECT_TRUE(ReadWholeFile(files.file("B.txt"), content));
  EXPECT_EQ(content, "in the way");  // never replaced
  EXPECT_TRUE(ReadWholeFile(files.file("b.txt"), content));
  EXPECT_EQ(content, "b");
}

}  // namespace
}  // namespace velkaro::test
