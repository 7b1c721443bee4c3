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

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // system error texts in the user's language
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velkaro"));
  QApplication::setApplicationVersion(QStringLiteral(VELKARO_VERSION));
  velkaro::InstallQtGermanTranslation(app);

  const velkaro::TWindowCommandLine commandLine =
      velkaro::ParseWindowCommandLine(QCoreApplication::arguments(), std::vector<std::string>(argv, argv + argc));
  if (commandLine.ExitStatus) {
    std::FILE* stream = *commandLine.ExitStatus == 0 ? stdout : stderr;
    std::fprintf(stream, "%s\n", commandLine.Text.trimmed().toLocal8Bit().constData());
    return *commandLine.ExitStatus;
  }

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
