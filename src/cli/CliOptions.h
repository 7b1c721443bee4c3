#pragma once
// The command line of velkaro-cli: what the user asked for, or why the line
// cannot be understood. Parsing touches nothing on disk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/RuleOptions.h"

namespace velkaro::cli {

// Which of the window's buttons the run stands for.
enum class TCliMode {
  Apply,        // "alles übernehmen ..."
  FoldersOnly,  // "nur Verzeichnisse anlegen"
  Series,       // "Serien umbenennen"
  Undo,         // take back the last batch not yet taken back
  Redo,         // make the last undo again
  Plan,         // --plan: the names of a file, no rule runs
  Edit,         // --edit: the names as edited in the user's editor
  SaveSet,      // --save-set: write the Set the line composed, touch no folder
  Help,
  Version,
};

struct TCliOptions {
  TCliMode Mode = TCliMode::Apply;
  std::optional<std::string> SetFile;     // --set
  std::vector<std::string> Only;          // --only, any one matching checks a file
  bool DryRun = false;                    // --dry-run
  std::string SeriesTemplate;             // --series
  std::optional<std::int32_t> Start;      // --start
  std::vector<TRuleChoice> Rules;         // the rule options, in the order given
  std::string SaveSetFile;                // --save-set
  std::string PlanFile;                   // --plan, "-" for standard input
  bool Yes = false;                       // --yes: --edit asks nothing
  std::string Folder;                     // FOLDER, as given
};

struct TCliParse {
  TCliOptions Options;
  std::string Error;  // German, for stderr; empty when the line was understood
};

// args are the words after the program's name, bytes as given. Options take
// their value as the next word or after "=" ("--set=a.flt"); "--" ends the
// options, so a folder may start with "-".
TCliParse ParseCliOptions(const std::vector<std::string>& args);

// The text of --help, German, one paragraph per option.
std::string CliHelpText();
// The text of --version: the version and the licence.
std::string CliVersionText(const char* version);

}  // namespace velkaro::cli
