// Velkaro: rename many files of one folder in one go.
#include <QApplication>
#include <clocale>

#include "platform/FileExists.h"
#include "platform/Path.h"
#include "ui/QtModalDialogs.h"
#include "ui/Velkaro_U.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // system error texts in the user's language
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velkaro"));

  // The program's own folder holds "Standard.flt" and the settings file,
  // wherever the program was started from.
  const std::string exeDir =
      velkaro::IncludeTrailingDelimiter(QCoreApplication::applicationDirPath().toStdString());

  velkaro::QtModalDialogs dialogs;
  dialogs.SetSetFileFolder(QString::fromStdString(exeDir));
  if (velkaro::FileExists(exeDir + velkaro::kStandardSetName))
    dialogs.ProposeSetFileName(QString::fromUtf8(velkaro::kStandardSetName));

  velkaro::TForm1 form(exeDir, dialogs);
  form.Start();
  form.show();
  return app.exec();
}
