// Where the window keeps Standard.flt and velkaro.ini: beside the program in
// the portable form, else in the configuration folder made on the first close.
#include <QFileDialog>
#include <QLineEdit>

#include "persist/ProgramFolder.h"
#include "persist/SetFile.h"
#include "ui/QtModalDialogs.h"
#include "ui/support/MainWindowFixture.h"
#include "ui/support/ModalScript.h"

namespace velkaro::test {
namespace {

class ProgramFilesFolderTest : public MainWindowFixture {
 protected:
  // A window over the folder the program would choose, started and shown.
  void startWindowIn(const std::string& programFiles) {
    form = std::make_unique<TForm1>(programFiles, dialogs);
    form->Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  std::string chosenFolder() const { return ProgramFilesFolder(exe.path(), {"", home.path()}); }

  TempDir home;  // stands for $HOME
};

TEST_F(ProgramFilesFolderTest, WithoutPortableFilesTheFirstCloseMakesTheConfigurationFolder) {
  const std::string config = home.path() + "/.config/velkaro/";
  ASSERT_EQ(chosenFolder(), config);
  startWindowIn(chosenFolder());
  EXPECT_FALSE(Exists(config));  // nothing is made before it is needed
  form->KillChar->setText(QStringLiteral("_"));
  form->close();
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
  EXPECT_TRUE(Exists(config + "velkaro.ini"));
  EXPECT_FALSE(Exists(exe.file("Standard.flt")));
  EXPECT_FALSE(Exists(exe.file("velkaro.ini")));

  // The next start finds the Set there again.
  form.reset();
  startWindowIn(chosenFolder());
  EXPECT_EQ(form->KillChar->text(), QStringLiteral("_"));
}

TEST_F(ProgramFilesFolderTest, APortableFileKeepsBothFilesBesideTheProgram) {
  exe.write("velkaro.ini", "[Initialisierung]\nPath=\n");
  ASSERT_EQ(chosenFolder(), exe.path() + "/");
  startWindowIn(chosenFolder());
  form->close();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(Exists(exe.file("Standard.flt")));
  EXPECT_FALSE(Exists(home.file(".config")));
}

TEST_F(ProgramFilesFolderTest, AnUncreatableConfigurationFolderIsReportedAndTheWindowStillCloses) {
  home.write(".config");  // a file where the folder would go: not even root gets past it
  const std::string config = chosenFolder();
  startWindowIn(config);
  form->close();
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_EQ(dialogs.messages[0].toStdString(), "Datei " + config + "Standard.flt kann nicht erstellt werden");
  EXPECT_EQ(dialogs.messages[1].toStdString(), "nach " + config + "velkaro.ini kann nicht geschrieben werden");
}

TEST(ProgramFilesFolderDialogs, SaveDialogMakesTheFolderAndOpensThereOpenDialogWaitsNearby) {
  TempDir home;
  const std::string config = home.path() + "/.config/velkaro/";
  QtModalDialogs dialogs;
  dialogs.SetSetFileFolder(QString::fromStdString(config));

  QString openedAt, saveOpenedAt;
  ModalScript script({[&](QWidget* w) {
                        openedAt = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
                        qobject_cast<QDialog*>(w)->reject();
                      },
                      [&](QWidget* w) {
                        saveOpenedAt = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
                        qobject_cast<QDialog*>(w)->reject();
                      }});
  EXPECT_FALSE(dialogs.OpenSetFile(nullptr).has_value());
  EXPECT_FALSE(Exists(config));  // opening a set writes nothing
  EXPECT_EQ(openedAt.toStdString(), home.path());
  EXPECT_FALSE(dialogs.SaveSetFile(nullptr).has_value());
  EXPECT_TRUE(Exists(config));
  EXPECT_EQ(saveOpenedAt.toStdString() + "/", config);
  EXPECT_EQ(script.unexpected(), 0);
}

}  // namespace
}  // namespace velkaro::test
