// The start and the shutdown: settings file, remembered folder, Standard.flt.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "controls/UpDownEx.h"
#include "persist/SetFile.h"
#include "ui/Rename_U.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

// Gives the tests a way to put a velkaro.ini beside the program. It has to be called before
// startWindow(), because the remembered folder and the templates are taken over during the start.
class MainWindowStartTest : public MainWindowFixture {
 protected:
  void writeSettings(const std::string& text) { exe.write("velkaro.ini", text); }
};

TEST_F(MainWindowStartTest, FirstStartListsNothingAndTheFirstCloseCreatesBothFiles) {
  startWindow();
  EXPECT_EQ(form->List().Count(), 0u);
  EXPECT_TRUE(caption(form->L1).isEmpty());
  EXPECT_TRUE(caption(form->ListAnzahl).isEmpty());
  EXPECT_TRUE(caption(form->MarkAnzahl).isEmpty());
  // Together with AutoVerzeichnis below, this pins the state of the boxes when no Standard.flt
  // exists: that one is on, these are off.
  for (QCheckBox* box : {form->Trennen, form->gross, form->Upper, form->Tauschen, form->AutoNum, form->AutoUpdate,
                         form->AutoDel, form->Umbenennen})
    EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(form->AutoVerzeichnis->isChecked());
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           form->Aktion, form->Verzeichnisse, form->RenameFiles, form->UpdateList, form->WahlAlle, form->WahlMark,
           form->AbwahlAlle, form->AbwahlMark, form->EntfList})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{form->Dir, form->Laden, form->Speichern, form->Reset})
    EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  EXPECT_FALSE(form->Timer1->isActive());

  form->close();
  std::string set, ini;
  ASSERT_TRUE(ReadWholeFile(exe.file("Standard.flt"), set));
  TRenameSet resetSet;
  ResetSet(resetSet);
  // Closing an untouched window has to write exactly the bytes of a reset set, so the controls
  // must start with the reset values and lose none of them on the way to the file.
  EXPECT_EQ(set, EncodeSet(resetSet));
  ASSERT_TRUE(ReadWholeFile(exe.file("velkaro.ini"), ini));
  EXPECT_NE(ini.find("[Initialisierung]"), std::string::npos);
  EXPECT_NE(ini.find("Path="), std::string::npos);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowStartTest, RemembersFolderTemplatesAndSetAcrossARun) {
  files.write("eins.txt");
  files.write("zwei.txt");
  writeSettings("[Initialisierung]\nPath=" + files.path() + "\n[RenameList]\n1=Foto ###\n2=*_#\n");
  TRenameSet stored;
  stored.KillChar = "-";
  stored.AutoNum = true;
  stored.ChangeNum = 5;
  stored.ChangeTime = 2500;
  // Like the settings, the set must be on disk before the start.
  SaveSet(exe.file("Standard.flt"), stored);

  startWindow();
  EXPECT_EQ(form->SelectedPath(), files.path());
  EXPECT_EQ(caption(form->L1), QString::fromStdString(files.path()));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("2 Einträge"));
  // Nothing is marked yet, but a listed folder is enough to enable both WahlAlle and AbwahlAlle.
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_TRUE(form->WahlAlle->isEnabled());
  EXPECT_TRUE(form->AbwahlAlle->isEnabled());
  EXPECT_TRUE(form->UpdateList->isEnabled());  // the listed folder left the preview stale
  EXPECT_EQ(form->SeriesDialog().TemplateHistory(), (std::vector<std::string>{"Foto ###", "*_#"}));
  EXPECT_EQ(form->KillChar->text(), QStringLiteral("-"));
  EXPECT_TRUE(form->AutoNum->isChecked());
  EXPECT_EQ(form->ChangeNum->Position(), 5);
  EXPECT_EQ(form->ChangeTime->Position(), 2500);
  // ChangeTime is the timer's delay in milliseconds: the stored 2500 must reach the timer as well
  // as the control, replacing the usual 1000.
  EXPECT_EQ(form->Timer1->interval(), 2500);
  // Compares the whole set as read back from the window, which also covers the fields not checked
  // one by one above.
  EXPECT_EQ(form->CurrentSet(), stored);

  // A change after the start shows that closing saves what the window holds now: "-" was loaded,
  // "+" must be in the file.
  form->KillChar->setText(QStringLiteral("+"));
  form->close();
  TRenameSet reloaded;
  // LoadSet hands the values it reads to the target, which puts them into reloaded.
  TRenameSetTarget target(reloaded);
  LoadSet(exe.file("Standard.flt"), target);
  EXPECT_EQ(reloaded.KillChar, "+");
  std::string ini;
  ASSERT_TRUE(ReadWholeFile(exe.file("velkaro.ini"), ini));
  EXPECT_NE(ini.find("Path=" + files.path()), std::string::npos);
  EXPECT_NE(ini.find("2=*_#"), std::string::npos);
}

TEST_F(MainWindowStartTest, ARememberedFolderThatIsGoneGivesAnEmptyList) {
  // Only the path is formed here; the folder is never created.
  const std::string gone = files.file("weg");
  writeSettings("[Initialisierung]\nPath=" + gone + "\n");
  startWindow();
  // Unlike on a first start, where these captions stay empty, the missing folder's path is shown
  // together with counts of zero.
  EXPECT_EQ(caption(form->L1), QString::fromStdString(gone));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("0 Einträge"));
  EXPECT_EQ(caption(form->MarkAnzahl), QStringLiteral("0 Datei(en) markiert."));
  EXPECT_TRUE(form->WahlAlle->isEnabled());
  EXPECT_TRUE(form->AbwahlAlle->isEnabled());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowStartTest, AnUnreadableStandardSetIsReportedAndTheStartGoesOn) {
  TRenameSet stored;
  stored.InsertSpace = 4;
  stored.KillAnfang = "x";
  stored.Trennen = true;
  // The reset value is on, so finding the box off after the start proves that this flag was read
  // from the cut file.
  stored.AutoVerzeichnis = false;
  // Cut inside the flags, after AutoVerzeichnis: what came before is loaded.
  exe.write("Standard.flt", EncodeSet(stored).substr(0, 36 + 1 + 4));
  startWindow();
  // Has to be an ASSERT, since the next line indexes the list of messages.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0], QStringLiteral("Stream-Read-Fehler"));
  EXPECT_EQ(form->InsertSpace->Position(), 4);
  EXPECT_EQ(form->KillAnfang->text(), QStringLiteral("x"));
  EXPECT_TRUE(form->Trennen->isChecked());
  EXPECT_FALSE(form->AutoVerzeichnis->isChecked());
  EXPECT_FALSE(form->AutoNum->isChecked());  // not reached: reset value
  EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowStartTest, AFailedSaveAtCloseIsShownAndTheWindowStillCloses) {
  startWindow();
  // A folder where the file should be: neither file can be written.
  exe.mkdir("Standard.flt");
  // Both folders are made only after the start, so the start itself meets no obstacle and the
  // messages come from closing alone.
  exe.mkdir("velkaro.ini");
  form->close();
  EXPECT_FALSE(form->isVisible());
  // The failed set file must not keep the settings from being tried: one message for each file,
  // Standard.flt first.
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Standard.flt")));
  EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("velkaro.ini")));
}

}  // namespace
}  // namespace velkaro::test
