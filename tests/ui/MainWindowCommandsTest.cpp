// The commands of the main window as a user reaches them: buttons, tool
// buttons, option labels, keys and the list's own events.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/UpDownEx.h"
#include "persist/SetFile.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

// The helpers address files by name and look the row up at each call, so a test stays right after
// a sort or a removal has moved the rows.
class MainWindowCommandsTest : public MainWindowFixture {
 protected:
  // A listed folder of five files: a.txt b.txt c.txt d.txt e.txt.
  void startListed() {
    // The files are created out of order on purpose: the a-to-e order that HeaderClicksSort
    // expects right after listing then cannot come from the order of creation.
    for (const char* name : {"c.txt", "a.txt", "e.txt", "b.txt", "d.txt"}) files.write(name);
    startWindow();
    listFolder(files.path());
  }
  // Ctrl+click toggles a row, so this adds to the selection only for rows that are not selected
  // yet. Naming a selected row would deselect it, and callers need the earlier selection gone or
  // made up of other rows.
  void select(std::initializer_list<const char*> names) {
    for (const char* name : names) clickRow(rowOf(name), Qt::ControlModifier);
  }
  const TNameEntry& entry(const char* name) { return form->List().At(std::size_t(rowOf(name))); }
};

TEST_F(MainWindowCommandsTest, KeysWithTheirExactModifiers) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    int opens, saves, browses;
  };
  const Case cases[] = {
      {"Ctrl+L loads", Qt::Key_L, Qt::ControlModifier, 1, 0, 0},
      {"Ctrl+S saves", Qt::Key_S, Qt::ControlModifier, 0, 1, 0},
      {"F2 browses", Qt::Key_F2, Qt::NoModifier, 0, 0, 1},
      {"Ctrl+Shift+L does nothing", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, 0},
      {"Alt+F2 does nothing", Qt::Key_F2, Qt::AltModifier, 0, 0, 0},
      {"L alone does nothing", Qt::Key_L, Qt::NoModifier, 0, 0, 0},
      {"Ctrl+F2 does nothing", Qt::Key_F2, Qt::ControlModifier, 0, 0, 0},
  };
  startWindow();
  for (const Case& c : cases) {
    // The records pile up over the calls, so they are cleared for each case. Otherwise the one
    // open from Ctrl+L would still stand when the Ctrl+S case expects 0 opens.
    dialogs.openCalls = dialogs.saveCalls = 0;
    dialogs.browseStarts.clear();
    key(c.key, c.mods);
    EXPECT_EQ(dialogs.openCalls, c.opens) << c.what;
    EXPECT_EQ(dialogs.saveCalls, c.saves) << c.what;
    EXPECT_EQ(dialogs.browseStarts.size(), c.browses) << c.what;
  }
}

TEST_F(MainWindowCommandsTest, KeysReachTheWindowFromAFocusedInput) {
  startWindow();
  form->KillChar->setFocus();
  QTest::keyClick(form->KillChar, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs.saveCalls, 1);  // handled once, though the key climbs to the window
  QTest::keyClick(form->KillChar, Qt::Key_F2);
  EXPECT_EQ(dialogs.browseStarts.size(), 1);
  // The way a real key comes: through the window system to the focused input.
  form->activateWindow();
  // The keys sent to windowHandle() below name no widget and go where the focus is, so the window
  // has to be active and KillChar focused before the first of them.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->KillChar->setFocus();
  QTest::keyClick(form->windowHandle(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(dialogs.openCalls, 1);
  // Without Shift this key types a small x. The text must be exactly that, which also shows that
  // the Ctrl+S and Ctrl+L before it left no character in the input.
  QTest::keyClick(form->windowHandle(), Qt::Key_X);
  EXPECT_EQ(form->KillChar->text(), QStringLiteral("x"));  // the input got its key as well
}

TEST_F(MainWindowCommandsTest, AKeyThatOpensADialogRunsItsCommandOnce) {
  startWindow();
  // The dialog takes keys of its own before it closes.
  dialogs.whileOpen = [] {
    // Escape goes down and up in a window of its own and pending events run, so foreign key events
    // pass between the press of L and its release on the button.
    QWidget dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QApplication::processEvents();
  };
  // A button passes the release on to the window, so the key climbs after
  // the dialog closed.
  form->Reset->setFocus();
  QTest::keyClick(form->Reset, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(dialogs.openCalls, 1);
}

TEST_F(MainWindowCommandsTest, CtrlAAndF5OnlyWhileTheirCommandsAreEnabled) {
  startWindow();
  key(Qt::Key_A, Qt::ControlModifier);  // no folder yet: "alle wählen" is disabled
  EXPECT_TRUE(caption(form->MarkAnzahl).isEmpty());
  // x.txt is written after this first listing, so the folder is listed a second time to bring it
  // in; Ctrl+A then has exactly one file to check.
  listFolder(files.path());
  files.write("x.txt");
  listFolder(files.path());
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("1 Datei(en) markiert."));
  EXPECT_TRUE(form->RenameFiles->isEnabled());
  key(Qt::Key_F5);
  EXPECT_TRUE(form->Aktion->isEnabled());
  EXPECT_FALSE(form->UpdateList->isEnabled());
  // The F5 above left a finished preview: Aktion enabled, UpdateList disabled. Unchecking
  // everything takes Aktion away again, and the next F5 must not bring it back.
  click(form->AbwahlAlle);
  EXPECT_FALSE(form->Aktion->isEnabled());
  key(Qt::Key_F5);  // disabled "Aktualisieren": nothing happens
  EXPECT_FALSE(form->Aktion->isEnabled());
}

TEST_F(MainWindowCommandsTest, CancelledFolderBrowserChangesNothing) {
  startListed();
  select({"b.txt"});
  dialogs.folders.push_back(QString());  // cancel
  click(form->Dir);
  // The browser has to start in the folder now on show. After the cancel the path, its caption,
  // the five entries and even the row selection are as before.
  EXPECT_EQ(dialogs.browseStarts.back(), QString::fromStdString(files.path()));
  EXPECT_EQ(form->SelectedPath(), files.path());
  EXPECT_EQ(caption(form->L1), QString::fromStdString(files.path()));
  EXPECT_EQ(form->List().Count(), 5u);
  EXPECT_TRUE(entry("b.txt").Selected);
}

TEST_F(MainWindowCommandsTest, ANewFolderStartsWithNoMarks) {
  startListed();
  key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(form->RenameFiles->isEnabled());
  const std::string other = files.mkdir("anders");
  files.write("anders/y.txt");
  listFolder(other);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("1 Einträge"));
  EXPECT_FALSE(form->RenameFiles->isEnabled());
  EXPECT_FALSE(form->Aktion->isEnabled());
  // A fresh listing leaves UpdateList enabled although nothing is checked, whereas removing the
  // last checked rows, as in the next test, leaves it disabled.
  EXPECT_TRUE(form->UpdateList->isEnabled());
}

TEST_F(MainWindowCommandsTest, RemoveThreeSelectedOfWhichTwoAreChecked) {
  startListed();
  select({"a.txt", "c.txt"});
  click(form->WahlMark);  // checks a and c, clears the selection
  select({"a.txt", "b.txt", "c.txt"});
  EXPECT_TRUE(form->EntfList->isEnabled());
  // Removal goes by selection and not by check mark: b.txt leaves too, though it is unchecked.
  // Five rows become 2, and the marks fall from 2 to 0 because a.txt and c.txt were the only
  // checked ones.
  click(form->EntfList);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"d.txt", "e.txt"}));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("2 Einträge"));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  // The selection went with the removed rows, so the commands that work on selected rows are off.
  // WahlAlle stays on because two rows are still listed.
  EXPECT_FALSE(form->WahlMark->isEnabled());
  EXPECT_FALSE(form->AbwahlMark->isEnabled());
  EXPECT_FALSE(form->EntfList->isEnabled());
  EXPECT_FALSE(form->UpdateList->isEnabled());
  EXPECT_TRUE(form->WahlAlle->isEnabled());
  EXPECT_TRUE(Exists(files.file("a.txt")));  // leaving the list touches no file

  // Removing the last two rows empties the list, and then the commands for all rows are disabled
  // as well.
  select({"d.txt", "e.txt"});
  click(form->EntfList);
  EXPECT_FALSE(form->WahlAlle->isEnabled());
  EXPECT_FALSE(form->AbwahlAlle->isEnabled());
}

TEST_F(MainWindowCommandsTest, DoubleClickTogglesTheRowAndClearsTheSelection) {
  startListed();
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_F5);
  // The preview has to be up to date here, or the check after the double click could not tell that
  // the changed mark made it stale.
  ASSERT_FALSE(form->UpdateList->isEnabled());
  doubleClickRow(rowOf("c.txt"));
  EXPECT_FALSE(entry("c.txt").Checked);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("4 Datei(en) markiert."));
  EXPECT_TRUE(form->UpdateList->isEnabled());
  // The selection is kept twice, as Selected in the entries and in the view's selection model.
  // Both must be cleared, or commands and display would disagree about which rows are meant.
  for (const auto& e : form->List().Entries()) EXPECT_FALSE(e->Selected);
  EXPECT_FALSE(form->LV->selectionModel()->hasSelection());
  doubleClickRow(rowOf("c.txt"));
  EXPECT_TRUE(entry("c.txt").Checked);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("5 Datei(en) markiert."));
}

TEST_F(MainWindowCommandsTest, DoubleClickBelowTheRowsTogglesTheRowLastReported) {
  startListed();
  clickRow(rowOf("b.txt"));
  // The point lies 5 pixels above the viewport's lower edge. The test relies on five rows leaving
  // that space free; with many more rows it would hit one of them.
  const QPoint below(20, form->LV->viewport()->height() - 5);
  QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, {}, below);  // deselects b
  // No row lies under this double click, so it acts on b.txt, the row of the events before it.
  // Losing the selection in between must not make the window forget that row. b.txt was unchecked,
  // so the toggle gives one mark.
  QTest::mouseDClick(form->LV->viewport(), Qt::LeftButton, {}, below);
  EXPECT_TRUE(entry("b.txt").Checked);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("1 Datei(en) markiert."));
}

TEST_F(MainWindowCommandsTest, TheRowsOwnCheckBoxKeepsTheCounter) {
  startListed();
  const QModelIndex index = form->ListModel().index(rowOf("d.txt"), 0);
  const QRect cell = form->LV->visualRect(index);
  // The check box stands at the left of the first cell.
  const QPoint box(cell.left() + cell.height() / 2 + 2, cell.center().y());
  // This mark changes through the row itself and not through one of the command buttons, yet the
  // counter and RenameFiles have to follow it in both directions.
  QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(entry("d.txt").Checked);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("1 Datei(en) markiert."));
  EXPECT_TRUE(form->RenameFiles->isEnabled());
  QTest::mouseClick(form->LV->viewport(), Qt::LeftButton, {}, box);
  EXPECT_FALSE(entry("d.txt").Checked);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_FALSE(form->RenameFiles->isEnabled());
}

TEST_F(MainWindowCommandsTest, HeaderClicksSort) {
  startListed();
  const std::vector<std::string> ascending{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // Besides leaving the order alone, this click must not disturb the sort direction: the listing
  // is ascending, so the first click on column 0 still has to turn it to descending and the second
  // back.
  clickHeader(2);  // "mit Verzeichnis": nothing
  EXPECT_EQ(namesInOrder(), ascending);
  clickHeader(0);
  EXPECT_EQ(namesInOrder(), descending);
  clickHeader(0);
  EXPECT_EQ(namesInOrder(), ascending);
}

TEST_F(MainWindowCommandsTest, SelectionCommandsAndTheirCounters) {
  startListed();
  select({"a.txt", "b.txt"});
  click(form->WahlMark);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("2 Datei(en) markiert."));
  // WahlMark drops the selection, and the next select() depends on it: with b.txt still selected,
  // its Ctrl+click would deselect the row instead of selecting it.
  EXPECT_FALSE(form->LV->selectionModel()->hasSelection());
  select({"b.txt", "c.txt"});
  // Of the two selected rows only b.txt is checked, so 2 marks become 1. Subtracting the number of
  // selected rows would wrongly give 0.
  click(form->AbwahlMark);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("1 Datei(en) markiert."));
  EXPECT_TRUE(entry("b.txt").Selected);  // the selection stays
  EXPECT_TRUE(form->LV->selectionModel()->isRowSelected(rowOf("c.txt"), {}));
  click(form->WahlAlle);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("5 Datei(en) markiert."));
  click(form->AbwahlAlle);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_FALSE(form->RenameFiles->isEnabled());
}

TEST_F(MainWindowCommandsTest, OptionLabelsToggleTheirBoxes) {
  startWindow();
  const std::pair<TLabel3D*, QCheckBox*> pairs[] = {
      {form->Label3D6, form->Trennen},     {form->Label3D7, form->gross},
      {form->Label3D8, form->Upper},       {form->Label3D9, form->AutoUpdate},
      {form->Label3D10, form->AutoNum},    {form->Label3D11, form->AutoVerzeichnis},
      {form->Label3D13, form->AutoDel},    {form->Label3D16, form->Umbenennen},
      {form->Label3D17, form->Tauschen},
  };
  for (const auto& [label, box] : pairs) {
    // The start state is read and not assumed, since boxes may start either way. The second click
    // puts the box back, so one pair does not change the conditions for the next.
    const bool before = box->isChecked();
    click(label);
    EXPECT_NE(box->isChecked(), before) << label->Caption().toStdString();
    click(label);
    EXPECT_EQ(box->isChecked(), before) << label->Caption().toStdString();
  }
  // A box change marks the preview stale; AutoDel has no handler.
  EXPECT_TRUE(form->UpdateList->isEnabled());
  // The counter has no text until something counts the marks, as the next test shows. A 0 instead
  // of an empty caption means that a box change counted them, though no folder is listed.
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
}

TEST_F(MainWindowCommandsTest, AutoDelRaisesNothing) {
  startWindow();
  QTest::mouseClick(form->AutoDel, Qt::LeftButton, {}, form->AutoDel->rect().center());
  EXPECT_TRUE(form->AutoDel->isChecked());
  // A disabled UpdateList and an empty counter are the state right after the start, so finding
  // both unchanged shows that the click set nothing off but the box itself.
  EXPECT_FALSE(form->UpdateList->isEnabled());
  EXPECT_TRUE(caption(form->MarkAnzahl).isEmpty());
}

TEST_F(MainWindowCommandsTest, ResetPutsTheSetBackAndUnchecks) {
  startListed();
  key(Qt::Key_A, Qt::ControlModifier);
  click(form->Label3D16);  // Umbenennen survives a reset
  click(form->Label3D8);
  QTest::keyClicks(form->KillChar, "ab");
  QTest::keyClicks(form->ER, "a");
  form->LoescheEnde->setPosition(3);
  select({"b.txt"});
  // F10 runs the reset. The marks, the selection, both texts, Upper and LoescheEnde were moved off
  // their start values first, so the checks below would notice a part that the reset left out.
  key(Qt::Key_F10);
  EXPECT_FALSE(form->LV->selectionModel()->hasSelection());
  EXPECT_FALSE(entry("b.txt").Selected);
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_TRUE(form->KillChar->text().isEmpty());
  EXPECT_TRUE(form->ER->text().isEmpty());
  EXPECT_FALSE(form->Upper->isChecked());
  EXPECT_TRUE(form->Umbenennen->isChecked());
  EXPECT_EQ(form->LoescheEnde->Position(), 0);
  EXPECT_FALSE(form->Aktion->isEnabled());
  EXPECT_FALSE(form->RenameFiles->isEnabled());
  EXPECT_EQ(entry("a.txt").NewName, "a.txt");
}

TEST_F(MainWindowCommandsTest, SaveAndLoadASetThroughTheDialogs) {
  startWindow();
  QTest::keyClicks(form->KillEnde, "(");
  click(form->Label3D10);  // Auto Num
  const QString path = QString::fromStdString(files.file("mein.flt"));
  dialogs.saveFiles.push_back(path);
  click(form->Speichern);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path.toStdString(), bytes));
  // The comparison has to come before the reset below, because CurrentSet() reads the settings
  // from the window and must still give what was saved.
  EXPECT_EQ(bytes, EncodeSet(form->CurrentSet()));

  // AutoNum is switched off so that its return can only come from the file. It must stay off
  // through the cancelled load and come on with the second one.
  click(form->Reset);
  EXPECT_FALSE(form->AutoNum->isChecked());
  dialogs.openFiles.push_back(QString());  // cancel: nothing changes
  click(form->Laden);
  EXPECT_FALSE(form->AutoNum->isChecked());
  dialogs.openFiles.push_back(path);
  click(form->Laden);
  EXPECT_TRUE(form->AutoNum->isChecked());
  EXPECT_EQ(form->KillEnde->text(), QStringLiteral("("));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowCommandsTest, LoadAndSaveFailuresAreShown) {
  startWindow();
  QTest::keyClicks(form->KillChar, "z");
  dialogs.openFiles.push_back(QString::fromStdString(files.file("fehlt.flt")));
  click(form->Laden);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0], QString::fromStdString("Datei " + files.file("fehlt.flt") +
                                                        " kann nicht geöffnet werden"));
  EXPECT_TRUE(form->KillChar->text().isEmpty());  // the reset before the failure stays

  // The failed load emptied this input, so it is filled again. A failed save, unlike a failed
  // load, must leave the text in place.
  QTest::keyClicks(form->KillChar, "z");
  // The folder "kein" does not exist, so the file cannot be created there. The message is the
  // second one because the list keeps the first from the failed load.
  dialogs.saveFiles.push_back(QString::fromStdString(files.file("kein/ordner.flt")));
  click(form->Speichern);
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Datei ")));
  EXPECT_EQ(form->KillChar->text(), QStringLiteral("z"));
}

TEST_F(MainWindowCommandsTest, AFailedLoadKeepsTheIntervalTheResetLeft) {
  startWindow();
  // Three different values tell the sources apart: 3000 is set here by hand, 2000 stands in the
  // file and 1000 is what the reset gives. Whichever shows up at the end names the step it came
  // from.
  form->ChangeTime->setPosition(3000);
  form->ChangeUpDown(form->ChangeTime, 3000);
  ASSERT_EQ(form->Timer1->interval(), 3000);
  TRenameSet stored;
  stored.ChangeTime = 2000;
  // The cut has to fall after ChangeTime and before the end of the set, so that the value is read
  // and the load still fails. If the encoding changes its layout, the 20 must be checked again.
  files.write("kurz.flt", EncodeSet(stored).substr(0, 20));
  dialogs.openFiles.push_back(QString::fromStdString(files.file("kurz.flt")));
  click(form->Laden);
  EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("Stream-Read-Fehler"));
  // The load resets first, then reads into the controls and fails before the timer is set. So the
  // control already shows 2000 from the file while Timer1 keeps the 1000 of the reset.
  EXPECT_EQ(form->ChangeTime->Position(), 2000);  // read before the failure
  EXPECT_EQ(form->Timer1->interval(), 1000);      // as the reset left it
}

}  // namespace
}  // namespace velkaro::test
