// Each field of the Set between the window's controls and the set file:
// loaded into its control, read back by CurrentSet, saved again.
#include <gtest/gtest.h>

#include "controls/UpDownEx.h"
#include "support/ChangedField.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

class MainWindowSetTest : public MainWindowFixture {};

TEST_F(MainWindowSetTest, EveryFieldGoesThroughItsControlAndBack) {
  startWindow();
  const TRenameSet inFile = EveryFieldChanged();
  const std::string path = files.file("alle.flt");
  SaveSet(path, inFile);
  form->LoescheEnde->setPosition(7);  // not in the file: the load's reset clears it
  dialogs.openFiles.push_back(QString::fromStdString(path));
  click(form->Laden);
  ASSERT_TRUE(dialogs.messages.isEmpty());

  const TRenameSet shown = form->CurrentSet();
  for (const TSetFieldInfo& f : kSetFields) {
    SCOPED_TRACE(f.Name);
    TRenameSet expected = inFile;
    if (!f.Stored) StartField(expected, f);
    switch (f.Kind) {
      case TFieldKind::Number: EXPECT_EQ(shown.*f.Number, expected.*f.Number); break;
      case TFieldKind::Text: EXPECT_EQ(shown.*f.Text, expected.*f.Text); break;
      case TFieldKind::Flag: EXPECT_EQ(shown.*f.Flag, expected.*f.Flag); break;
    }
  }

  const std::string savedPath = files.file("wieder.flt");
  dialogs.saveFiles.push_back(QString::fromStdString(savedPath));
  click(form->Speichern);
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(savedPath, saved));
  EXPECT_EQ(saved, EncodeSet(inFile));
}

// Reset puts every control but Umbenennen's back to its field's start value.
TEST_F(MainWindowSetTest, ResetReachesEveryControl) {
  startWindow();
  const std::string path = files.file("alle.flt");
  SaveSet(path, EveryFieldChanged());
  dialogs.openFiles.push_back(QString::fromStdString(path));
  click(form->Laden);
  click(form->Reset);
  const TRenameSet shown = form->CurrentSet();
  TRenameSet expected;
  for (const TSetFieldInfo& f : kSetFields)
    if (f.KeptByReset) ChangeField(expected, f);
  EXPECT_EQ(shown, expected);
}

// A change of each field's control as the user makes it: "Aktualisieren (F5)"
// comes back after a preview, except for AutoDel, which raises nothing.
TEST_F(MainWindowSetTest, EachFieldsChangeMakesThePreviewStale) {
  files.write("a.txt");
  startWindow();
  listFolder(files.path());
  click(form->WahlAlle);
  for (const TSetFieldInfo& f : kSetFields) {
    SCOPED_TRACE(f.Name);
    if (form->UpdateList->isEnabled()) click(form->UpdateList);
    ASSERT_FALSE(form->UpdateList->isEnabled());
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(f.Name));
    ASSERT_NE(control, nullptr);
    switch (f.Kind) {
      case TFieldKind::Number:
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Up);
        break;
      case TFieldKind::Text: QTest::keyClicks(control, "x"); break;
      case TFieldKind::Flag: QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); break;
    }
    EXPECT_EQ(form->UpdateList->isEnabled(), f.ChangeMakesPreviewStale);
  }
}

}  // namespace
}  // namespace velkaro::test
