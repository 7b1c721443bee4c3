#pragma once
// The window program's command line: "velkaro [FOLDER]", plus --help and
// --version. A folder given there is listed instead of the remembered one, so
// a file manager's "Open with" works.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace velkaro {

struct TWindowCommandLine {
  std::optional<std::string> Folder;  // absolute, bytes as given
  // Set when the program is to print Text and end with this status instead of
  // opening the window: 0 for --help and --version (on stdout), 2 for a line
  // it cannot use (on stderr).
  std::optional<int> ExitStatus;
  QString Text;
  // The line was refused for an option that QApplication takes out of the
  // line itself (-platform, -style ...); read before it did, it may be fine.
  bool QtMayTakeIt = false;
};

// arguments as QCoreApplication gives them (the program's name first);
// rawArguments the same words as bytes (argv), so a folder name that is not
// UTF-8 survives.
TWindowCommandLine ParseWindowCommandLine(const QStringList& arguments, const std::vector<std::string>& rawArguments);

}  // namespace velkaro
