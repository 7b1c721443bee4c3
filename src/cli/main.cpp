// velkaro-cli: the renaming of the window program, for scripts and the shell.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/ProgramFiles.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // system error texts in the user's language
  using namespace velkaro::cli;
  const TCliParse parse = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.Error.empty()) {
    std::fprintf(stderr, "velkaro-cli: %s\nvelkaro-cli --help zeigt alle Optionen.\n", parse.Error.c_str());
    return kExitUsage;
  }
  switch (parse.Options.Mode) {
    case TCliMode::Help:
      std::fputs(CliHelpText(), stdout);
      return kExitDone;
    case TCliMode::Version:
      std::printf("velkaro-cli %s\n", VELKARO_VERSION);
      return kExitDone;
    default:
      return RunCli(parse.Options, WindowProgramFolder(), stdout, stderr);
  }
}
