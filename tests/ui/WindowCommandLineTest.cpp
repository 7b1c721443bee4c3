// "velkaro [FOLDER]": the command line as the window program reads it, and a
// window started with a folder.
#include <unistd.h>

#include "persist/Settings.h"
#include "ui/CommandLine.h"
#include "ui/support/MainWindowFixture.h"

namespace velkaro::test {
namespace {

TWindowCommandLine parse(const std::vector<std::string>& words) {
  QStringList arguments;
  for (const std::string& word : words) arguments << QString::fromLocal8Bit(word.data(), qsizetype(word.size()));
  return ParseWindowCommandLine(arguments, words);
}

std::string workingFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

struct LineCase {
  std::vector<std::string> words;
  std::optional<std::string> folder;
  std::optional<int> exitStatus;
  const char* textPart;
};

TEST(WindowCommandLineTest, FolderHelpVersionAndWhatItRefuses) {
  const std::string here = workingFolder();
  const LineCase cases[] = {
      {{"velkaro"}, std::nullopt, std::nullopt, ""},
      {{"velkaro", "/tmp/Bilder/"}, "/tmp/Bilder", std::nullopt, ""},
      {{"velkaro", "Bilder"}, here + "/Bilder", std::nullopt, ""},
      // Spelled one way, as the undo journal finds the folder by its spelling;
      // ".." stays, as it need not lead where the text suggests after a link.
      {{"velkaro", "./Bilder/."}, here + "/Bilder", std::nullopt, ""},
      {{"velkaro", "/tmp//a/../b/"}, "/tmp/a/../b", std::nullopt, ""},
      {{"velkaro", "/"}, "/", std::nullopt, ""},
      // A name that is not UTF-8 keeps its bytes.
      {{"velkaro", "/tmp/B\xe4lle"}, "/tmp/B\xe4lle", std::nullopt, ""},
      {{"velkaro", "--", "-x"}, here + "/-x", std::nullopt, ""},
      {{"velkaro", "--help"}, std::nullopt, 0, "VERZEICHNIS"},
      {{"velkaro", "--help-all"}, std::nullopt, 0, "VERZEICHNIS"},
      {{"velkaro", "--version"}, std::nullopt, 0, ""},
      {{"velkaro", "--bogus"}, std::nullopt, 2, "bogus"},
      {{"velkaro", "-x", "/tmp"}, std::nullopt, 2, "x"},
      {{"velkaro", "/a", "/b"}, std::nullopt, 2, "/b"},
      // Before QApplication took out its own options they are unknown here.
      {{"velkaro", "-platform", "offscreen", "/tmp"}, std::nullopt, 2, "p, l"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.words.back());
    const TWindowCommandLine line = parse(c.words);
    EXPECT_EQ(line.Folder, c.folder);
    EXPECT_EQ(line.ExitStatus, c.exitStatus);
    EXPECT_TRUE(line.Text.contains(QString::fromUtf8(c.textPart))) << line.Text.toStdString();
    if (c.exitStatus) {
      EXPECT_FALSE(line.Text.isEmpty());
    }
    EXPECT_EQ(line.QtMayTakeIt, c.words[1] == "-platform");
  }
}

class WindowStartFolderTest : public MainWindowFixture {};

TEST_F(WindowStartFolderTest, AFolderGivenAtStartIsListedInsteadOfTheRememberedOne) {
  const TempDir remembered;
  remembered.write("alt.txt");
  files.write("eins.txt");
  files.write("zwei.txt");
  TSettings settings;
  settings.Path = remembered.path();
  SaveSettings(exe.file("velkaro.ini"), settings);

  form = std::make_unique<TForm1>(exe.path(), dialogs);
  form->Start(files.path());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(form->SelectedPath(), files.path());
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"eins.txt", "zwei.txt"}));
  EXPECT_EQ(caption(form->L1), QString::fromStdString(files.path()));
  EXPECT_EQ(caption(form->ListAnzahl), QStringLiteral("2 Einträge"));

  // It counts as the folder chosen last, for the next start.
  form->close();
  EXPECT_EQ(LoadSettings(exe.file("velkaro.ini")).Path, files.path());
}

// A folder that is not there, or a file in its place: said in a message, and
// the remembered folder is listed and stays remembered.
TEST_F(WindowStartFolderTest, AFolderThatIsNotThereIsSaidAndTheRememberedOneStays) {
  files.write("alt.txt");
  files.write("datei.txt");
  TSettings settings;
  settings.Path = files.path();
  SaveSettings(exe.file("velkaro.ini"), settings);
  for (const std::string& missing : {files.file("fehlt/"), files.file("datei.txt")}) {
    SCOPED_TRACE(missing);
    dialogs.messages.clear();
    form = std::make_unique<TForm1>(exe.path(), dialogs);
    form->Start(missing);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("Das Verzeichnis %1 gibt es nicht").arg(QString::fromStdString(missing))});
    EXPECT_EQ(form->SelectedPath(), files.path());
    EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"alt.txt", "datei.txt"}));
    form->close();
    EXPECT_EQ(LoadSettings(exe.file("velkaro.ini")).Path, files.path());
  }
}

}  // namespace
}  // namespace velkaro::test
