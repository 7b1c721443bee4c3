#include "persist/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "persist/Settings.h"
#include "platform/FileExists.h"
#include "platform/Path.h"

namespace velkaro {

namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string passwordDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return {};
  return found->pw_dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == kPathDelimiter; }

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TConfigEnvironment ProcessConfigEnvironment() {
  TConfigEnvironment env{environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME")};
  if (env.Home.empty()) env.Home = passwordDatabaseHome();
  return env;
}

std::string ProgramFilesFolder(const std::string& ownFolder, const TConfigEnvironment& env) {
  const std::string own = IncludeTrailingDelimiter(ownFolder);
  if (FileExists(own + kSettingsFileName) || FileExists(own + kStandardSetName)) return own;
  // The XDG rules: a relative XDG_CONFIG_HOME is invalid and is ignored.
  std::string configHome;
  if (isAbsolute(env.XdgConfigHome))
    configHome = env.XdgConfigHome;
  else if (isAbsolute(env.Home))
    configHome = IncludeTrailingDelimiter(env.Home) + ".config";
  else
    return own;
  return IncludeTrailingDelimiter(IncludeTrailingDelimiter(configHome) + kConfigFolderName);
}

bool CreateProgramFilesFolder(const std::string& folder) {
  if (folder.empty() || folder.find('\0') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  // Each element in turn from the root, so missing parents come first.
  std::string::size_type at = 0;
  while (at != std::string::npos) {
    at = folder.find(kPathDelimiter, at + 1);
    const std::string part = folder.substr(0, at);
    if (part.empty() || isFolder(part)) continue;
    if (::mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && isFolder(part))) return false;
  }
  return isFolder(folder);
}

}  // namespace velkaro
