// velkaro-cli: the renaming of the window program, for scripts and the shell.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/FastHeap.h"
#include "cli/ProgramFiles.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // the character set of the user's terminal; the error texts are our own German ones
  using namespace velkaro::cli;
  const TCliParse parse = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.Error.empty()) {
    std::fprintf(stderr, "velkaro-cli: %s\nvelkaro-cli --help zeigt alle Optionen.\n", parse.Error.c_str());
    return kExitUsage;
  }
  switch (parse.Options.Mode) {
    case TCliMode::Help:
      std::fputs(CliHelpText().c_str(), stdout);
      return kExitDone;
    case TCliMode::Version:
      std::fputs(CliVersionText(VELKARO_VERSION).c_str(), stdout);
      return kExitDone;
    default: {
      PrepareLargeHeap();
      velkaro::TEntryList list;
      const int status = RunCli(parse.Options, WindowProgramFolder(), list, stdout, stderr);
      // Everything is written; ending here spares freeing a hundred thousand
      // entries one by one, which the system does at once.
      std::fflush(nullptr);
      std::_Exit(status);
    }
  }
}
