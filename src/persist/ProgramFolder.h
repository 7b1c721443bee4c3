#pragma once
// Where the program keeps its own two files, "Standard.flt" and "velkaro.ini".
// A folder that already holds one of them beside the executable is used as it
// is (the portable form); otherwise they live in the user's configuration
// folder, as Linux programs keep them.
#include <string>

namespace velkaro {

// The default Set, loaded at start and saved at close.
inline constexpr const char* kStandardSetName = "Standard.flt";
// The folder below the configuration home that holds the program's files.
inline constexpr const char* kConfigFolderName = "velkaro";

// The parts of the environment the choice depends on; empty means unset.
struct TConfigEnvironment {
  std::string XdgConfigHome;  // $XDG_CONFIG_HOME
  std::string Home;           // $HOME
};

// This process's environment; an unset HOME falls back to the user's entry in
// the password database.
TConfigEnvironment ProcessConfigEnvironment();

// The folder of the program's files, ending in the delimiter:
// - ownFolder, when it holds "velkaro.ini" or "Standard.flt";
// - else $XDG_CONFIG_HOME/velkaro/ (a relative value does not count);
// - else $HOME/.config/velkaro/;
// - else (no absolute home at all) ownFolder.
// Nothing is created here; see CreateProgramFilesFolder.
std::string ProgramFilesFolder(const std::string& ownFolder, const TConfigEnvironment& env);

// Creates folder with its missing parents, mode 0700 as fresh configuration
// folders get. True when folder is a folder afterwards; false leaves errno of
// the failing step. The saves that follow report a failure in their own words.
bool CreateProgramFilesFolder(const std::string& folder);

}  // namespace velkaro
