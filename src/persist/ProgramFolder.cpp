/*
 * Picks the folder for the program's own files from what lies beside the executable, then from the
 * environment, and can create it. Picking only looks, so the folder returned may not exist yet.
 */
#include "persist/ProgramFolder.h"

#include <cstdlib>

#include "persist/Settings.h"
#include "platform/FileExists.h"
#include "platform/Path.h"
#include "platform/UserFolders.h"

namespace velkaro {

namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  // A null pointer must not reach std::string; unset and empty variables come out alike.
  return value ? std::string(value) : std::string();
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == kPathDelimiter; }

}  // namespace

TConfigEnvironment ProcessConfigEnvironment() {
  TConfigEnvironment env{environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME")};
  if (env.Home.empty()) env.Home = AccountHomeFolder();
  return env;
}

std::string ProgramFilesFolder(const std::string& ownFolder, const TConfigEnvironment& env) {
  const std::string own = IncludeTrailingDelimiter(ownFolder);
  // Either file alone is enough, and it wins over the environment.
  if (FileExists(own + kSettingsFileName) || FileExists(own + kStandardSetName)) return own;
  // The XDG rules: a relative XDG_CONFIG_HOME is invalid and is ignored.
  std::string configHome;
  if (isAbsolute(env.XdgConfigHome))
    configHome = env.XdgConfigHome;
  else if (isAbsolute(env.Home))
    configHome = IncludeTrailingDelimiter(env.Home) + ".config";
  else
    return own;
  // With no XDG_CONFIG_HOME, a HOME of "/home/a" gives "/home/a/.config/velkaro/".
  return IncludeTrailingDelimiter(IncludeTrailingDelimiter(configHome) + kConfigFolderName);
}

// Mode 0700: what the XDG rules ask of a new configuration folder.
bool CreateProgramFilesFolder(const std::string& folder) { return MakeFolderWithParents(folder, 0700); }

}  // namespace velkaro
