// Velkaro: rename many files of one folder in one go.
#include <QApplication>
#include <clocale>
#include <cstdio>

#include "persist/ProgramFolder.h"
#include "platform/FileExists.h"
#include "ui/CommandLine.h"
#include "ui/QtGerman.h"
#include "ui/QtModalDialogs.h"
#include "ui/Velkaro_U.h"

namespace {

void nameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("Velkaro"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
}

velkaro::TWindowCommandLine readCommandLine(int argc, char** argv) {
  return velkaro::ParseWindowCommandLine(QCoreApplication::arguments(), std::vector<std::string>(argv, argv + argc));
}

int answer(const velkaro::TWindowCommandLine& commandLine) {
  std::FILE* stream = *commandLine.ExitStatus == 0 ? stdout : stderr;
  std::fprintf(stream, "%s\n", commandLine.Text.trimmed().toLocal8Bit().constData());
  return *commandLine.ExitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // the character set of the user's terminal
  // The line is answered before the window system is asked for, so --help,
  // --version and a wrong word work in a terminal without a display. A line
  // holding one of QApplication's own options (-platform, -style) is read
  // again once QApplication has taken them out.
  {
    QCoreApplication core(argc, argv);
    nameApplication();
    velkaro::InstallQtGermanTranslation(core);
    const velkaro::TWindowCommandLine early = readCommandLine(argc, argv);
    if (early.ExitStatus && !early.QtMayTakeIt) return answer(early);
  }

  QApplication app(argc, argv);
  nameApplication();
  velkaro::InstallQtGermanTranslation(app);

  const velkaro::TWindowCommandLine commandLine = readCommandLine(argc, argv);
  if (commandLine.ExitStatus) return answer(commandLine);

  // The folder of the program's files: the program's own folder when it
  // already keeps them (portable use), else the user's configuration folder.
  const std::string exeDir = velkaro::ProgramFilesFolder(
      QCoreApplication::applicationDirPath().toStdString(), velkaro::ProcessConfigEnvironment());

  velkaro::QtModalDialogs dialogs;
  dialogs.SetSetFileFolder(QString::fromStdString(exeDir));
  if (velkaro::FileExists(exeDir + velkaro::kStandardSetName))
    dialogs.ProposeSetFileName(QString::fromUtf8(velkaro::kStandardSetName));

  velkaro::TForm1 form(exeDir, dialogs);
  form.Start(commandLine.Folder);
  form.show();
  return app.exec();
}
