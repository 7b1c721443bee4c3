// The folder's history through the window: "Rückgängig" and
// "Wiederherstellen" with their keys, which belong to an editable text while
// it has the focus, several batches taken back one after the other, and the
// message when another batch holds the folder.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include "controls/KVEdit.h"
#include "files/ApplyChanges.h"
#include "platform/FolderLock.h"
#include "support/TempDir.h"
#include "ui/Fehler_U.h"
#include "ui/Rename_U.h"
#include "ui/support/MainWindowFixture.h"
#include "ui/support/ModalScript.h"
#include "../files/TreeSnapshot.h"

namespace velkaro::test {
namespace {

using TTree = std::map<std::string, std::string>;

class MainWindowHistoryTest : public MainWindowFixture {
 protected:
  // "a b.txt" and "c d.txt", renamed in the folder itself by the rules the
  // test types next.
  void startPlain() {
    for (const char* name : {"a b.txt", "c d.txt"}) files.write(name, name);
    startWindow();
    listFolder(files.path());
    form->AutoVerzeichnis->setChecked(false);
    form->Umbenennen->setChecked(true);
    click(form->WahlAlle);
  }
  // One batch: the preview with killChar as "zu entfernende Zeichen", then
  // "alles übernehmen ...". Returns the folder afterwards.
  TTree batch(const char* killChar) {
    form->KillChar->setText(QString::fromUtf8(killChar));
    click(form->WahlAlle);
    click(form->UpdateList);
    click(form->Aktion);
    return Snapshot(files.path());
  }
  // A key as the window system brings it: to the control with the focus.
  void keyTo(QWidget* focus, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    focus->setFocus();
    QTest::keyClick(focus->window()->windowHandle(), Qt::Key(k), mods);
  }
  void activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

// In a field the keys take back and make again the typing; the batch on disk
// stays. Elsewhere in the window they work on the folder's history.
TEST_F(MainWindowHistoryTest, UndoKeysInAnEditableTextBelongToTheText) {
  startPlain();
  const TTree before = Snapshot(files.path());
  const TTree done = batch(" ");
  ASSERT_NE(done, before);
  activate();

  struct Case {
    const char* what;
    QLineEdit* text;
  };
  const Case cases[] = {
      {"zu entfernende Zeichen", form->KillChar},
      {"Anfang löschen bis", form->KillAnfang},
      {"Ersetze (an edit of our own)", form->ER},
      {"durch", form->DU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString was = c.text->text();
    keyTo(c.text, Qt::Key_Q);
    ASSERT_EQ(c.text->text(), was + "q");
    keyTo(c.text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c.text->text(), was) << "the typing is taken back";
    EXPECT_EQ(Snapshot(files.path()), done);
    EXPECT_TRUE(form->Rueckgaengig->isEnabled());
  }

  // A read-only number has no undo of its own: there the key is the window's.
  keyTo(form->FE01, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), before);
  ASSERT_TRUE(form->Wiederherstellen->isEnabled());

  struct Key {
    int key;
    Qt::KeyboardModifiers mods;
  };
  const Key redoKeys[] = {{Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
  for (const Case& c : cases) {
    for (const Key& k : redoKeys) {
      SCOPED_TRACE(c.what);
      keyTo(c.text, Qt::Key_Q);
      keyTo(c.text, Qt::Key_Z, Qt::ControlModifier);
      keyTo(c.text, k.key, k.mods);
      EXPECT_EQ(Snapshot(files.path()), before);
      EXPECT_TRUE(form->Wiederherstellen->isEnabled());
    }
  }

  // The series dialog's template is a text too, in a window of its own.
  click(form->WahlAlle);
  TRenameDlg& dlg = form->SeriesDialog();
  ModalScript script({[&](QWidget*) {
    QLineEdit* edit = dlg.Vorlage()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "neu");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    for (const Key& k : redoKeys) QTest::keyClick(edit, Qt::Key(k.key), k.mods);
    QTest::mouseClick(dlg.Button2(), Qt::LeftButton);
  }});
  click(form->RenameFiles);
  EXPECT_EQ(script.played(), 1u);
  EXPECT_EQ(script.unexpected(), 0);
  EXPECT_EQ(Snapshot(files.path()), before);

  // From the list, Ctrl+Y makes the undo again.
  keyTo(form->LV, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), done);
}

// Each undo takes back the newest batch not yet undone, each redo makes the
// newest undo again; the list shows the folder as it then is, its preview
// stale; a new batch leaves nothing to make again.
TEST_F(MainWindowHistoryTest, TwoBatchesTwoUndosAndRedos) {
  startPlain();
  const TTree before = Snapshot(files.path());
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  EXPECT_FALSE(form->Wiederherstellen->isEnabled());
  const TTree first = batch(" ");     // ab.txt, cd.txt
  EXPECT_FALSE(form->Wiederherstellen->isEnabled());
  const TTree second = batch("b");    // a.txt, cd.txt
  ASSERT_NE(first, before);
  ASSERT_NE(second, first);
  activate();

  keyTo(form->LV, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), first);
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());
  EXPECT_TRUE(form->Wiederherstellen->isEnabled());
  // The picture with both buttons on, to look at.
  const QImage shot = form->grab().toImage();
  ASSERT_TRUE(shot.save(QString::fromStdString(std::string(QT_TESTCASE_BUILDDIR) + "/main-window-history.png")));
  keyTo(form->LV, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), before);
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"a b.txt", "c d.txt"}));

  click(form->Wiederherstellen);
  EXPECT_EQ(Snapshot(files.path()), first);
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"ab.txt", "cd.txt"}));
  EXPECT_TRUE(form->UpdateList->isEnabled());
  EXPECT_FALSE(form->Aktion->isEnabled());
  EXPECT_TRUE(form->Wiederherstellen->isEnabled());
  keyTo(form->LV, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Snapshot(files.path()), second);
  EXPECT_FALSE(form->Wiederherstellen->isEnabled());
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());

  // The buttons follow the chosen folder.
  click(form->Rueckgaengig);
  ASSERT_TRUE(form->Wiederherstellen->isEnabled());
  TempDir other;
  other.write("o.txt");
  listFolder(other.path());
  EXPECT_FALSE(form->Rueckgaengig->isEnabled());
  EXPECT_FALSE(form->Wiederherstellen->isEnabled());
  listFolder(files.path());
  EXPECT_TRUE(form->Rueckgaengig->isEnabled());
  EXPECT_TRUE(form->Wiederherstellen->isEnabled());

  form->AutoVerzeichnis->setChecked(false);
  form->Umbenennen->setChecked(true);
  const TTree third = batch("c");  // ab.txt, d.txt
  ASSERT_NE(third, first);
  EXPECT_FALSE(form->Wiederherstellen->isEnabled());
  keyTo(form->LV, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(files.path()), third);
}

// While another batch holds the folder, every batch command says so and does
// nothing; the preview it was about to apply stays.
TEST_F(MainWindowHistoryTest, ABatchHeldByAnotherIsRefusedWithAMessage) {
  startPlain();
  const TTree before = Snapshot(files.path());
  form->KillChar->setText(QStringLiteral(" "));
  click(form->UpdateList);

  const QString busy = QString::fromUtf8(kBatchBusyText);
  TRenameDlg& dlg = form->SeriesDialog();
  struct Case {
    const char* what;
    QAbstractButton* button;
    std::function<void()> prepare;       // brings the command within reach
    std::function<void()> answerDialog;  // the series dialog's
  };
  const Case cases[] = {
      {"alles übernehmen ...", form->Aktion, {}, {}},
      {"Rückgängig", form->Rueckgaengig, {}, {}},
      {"Wiederherstellen", form->Wiederherstellen, {}, {}},
      {"Serien umbenennen", form->RenameFiles, [&] { click(form->WahlAlle); },
       [&] {
         dlg.Vorlage()->lineEdit()->selectAll();
         QTest::keyClicks(dlg.Vorlage()->lineEdit(), "s #");
         QTest::mouseClick(dlg.Button1(), Qt::LeftButton);
       }},
      {"nur Verzeichnisse anlegen", form->Verzeichnisse,
       [&] {
         form->AutoVerzeichnis->setChecked(true);
         click(form->WahlAlle);
         click(form->UpdateList);
       },
       {}},
  };
  const auto script = [](const Case& c) {
    std::vector<std::function<void(QWidget*)>> actions;
    if (c.answerDialog) actions.push_back([&c](QWidget*) { c.answerDialog(); });
    return std::make_unique<ModalScript>(std::move(actions));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prepare) c.prepare();
    const TTree was = Snapshot(files.path());
    const bool applyWas = form->Aktion->isEnabled();
    const QString konfliktWas = caption(form->KonfliktAnzahl);
    dialogs.messages.clear();
    {
      TFolderLock other(files.path());
      ASSERT_TRUE(other.Held());
      const auto answers = script(c);
      click(c.button);
      EXPECT_EQ(answers->unexpected(), 0);
    }
    EXPECT_EQ(dialogs.messages, QStringList{busy});
    EXPECT_EQ(Snapshot(files.path()), was);
    EXPECT_EQ(form->Aktion->isEnabled(), applyWas);
    EXPECT_EQ(caption(form->KonfliktAnzahl), konfliktWas);

    const auto answers = script(c);
    click(c.button);
    EXPECT_EQ(answers->unexpected(), 0);
    EXPECT_EQ(dialogs.messages, QStringList{busy}) << "no second message";
    EXPECT_NE(Snapshot(files.path()), was) << "the command runs once the folder is free";
  }
  EXPECT_NE(Snapshot(files.path()), before);
}

}  // namespace
}  // namespace velkaro::test
