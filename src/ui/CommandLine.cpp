#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "platform/Path.h"

namespace velkaro {

namespace {

// The bytes of the word Qt decoded into folder; the last match, since the
// folder comes after the options.
std::string rawWordOf(const QString& folder, const std::vector<std::string>& rawArguments) {
  for (auto word = rawArguments.rbegin(); word != rawArguments.rend(); ++word)
    if (QString::fromLocal8Bit(word->data(), qsizetype(word->size())) == folder) return *word;
  return folder.toStdString();
}

// The options QGuiApplication and QApplication read and take out of the line.
bool isQtOption(const QString& name) {
  static const QStringList kQtOptions{
      QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
      QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
      QStringLiteral("qwindowtitle"), QStringLiteral("reverse"), QStringLiteral("session"),
      QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("name"), QStringLiteral("title"),
      QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("nograb"),
      QStringLiteral("dograb"), QStringLiteral("style"), QStringLiteral("stylesheet"),
      QStringLiteral("widgetcount"), QStringLiteral("qmljsdebugger"), QStringLiteral("testability")};
  return kQtOptions.contains(name.section(QLatin1Char('='), 0, 0));
}

// Qt reads its options with one dash or two, up to a lone "--".
bool holdsQtOption(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& word = arguments.at(i);
    if (word == QLatin1String("--")) break;
    if (word.startsWith(QLatin1Char('-')) && isQtOption(word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1)))
      return true;
  }
  return false;
}

}  // namespace

TWindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const std::vector<std::string>& rawArguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Benennt viele Dateien eines Verzeichnisses in einem Zug um."));
  parser.addPositionalArgument(QStringLiteral("VERZEICHNIS"),
                               QStringLiteral("Das Verzeichnis, das die Liste zeigt, statt des zuletzt gewählten."),
                               QStringLiteral("[VERZEICHNIS]"));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  TWindowCommandLine result;
  if (!parser.parse(arguments)) {
    result.ExitStatus = 2;
    result.Text = parser.errorText();
    result.QtMayTakeIt = holdsQtOption(arguments);
    return result;
  }
  // --help-all comes with the help option; both print the same help here.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    result.ExitStatus = 0;
    result.Text = parser.helpText();
    return result;
  }
  if (parser.isSet(version)) {
    result.ExitStatus = 0;
    result.Text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                  QStringLiteral("\nLizenz: GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>");
    return result;
  }
  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1) {
    result.ExitStatus = 2;
    result.Text = QStringLiteral("Nur ein Verzeichnis ist erlaubt, zu viel: %1").arg(folders.at(1));
    return result;
  }
  if (!folders.isEmpty() && !folders.front().isEmpty())
    // Remembered for the next start, so independent of where this one began.
    result.Folder = AbsoluteFolder(rawWordOf(folders.front(), rawArguments));
  return result;
}

}  // namespace velkaro
