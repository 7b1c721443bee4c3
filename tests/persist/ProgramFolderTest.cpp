/*
 * Checks how the folder for the program's own files is chosen and created. ProgramFilesFolder gets
 * the program's folder and a TConfigEnvironment as plain values, so its table of cases needs no
 * change to the real environment; a separate test covers how ProcessConfigEnvironment fills that
 * struct. The creation tests then work on real paths in a temporary folder. The last test chains
 * the steps, choosing a folder, failing to create it and saving into it, to pin the error texts
 * that result.
 */
#include "persist/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "persist/SetFile.h"
#include "persist/Settings.h"
#include "persist/PersistError.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

// Gives 0 when stat fails, so a missing folder shows up as a wrong mode instead of ending the
// test. The mask keeps the setuid, setgid and sticky bits along with the permissions.
mode_t modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t currentUmask() {
  // umask can be read only by setting it, so the old mask is put back at once. The mask belongs to
  // the whole process: a file made by another thread in between would get its mode unmasked.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(ProgramFilesFolder, PortableFolderOrConfigurationFolder) {
  test::TempDir dir;
  const std::string home = dir.mkdir("home");
  const std::string xdg = dir.mkdir("xdg");
  const std::string plain = dir.mkdir("plain");        // holds neither file
  const std::string withIni = dir.mkdir("with-ini");
  dir.write("with-ini/velkaro.ini");
  const std::string withSet = dir.mkdir("with-set");
  dir.write("with-set/Standard.flt");
  const std::string folderNamedIni = dir.mkdir("folder-named-ini");
  dir.mkdir("folder-named-ini/velkaro.ini");            // a folder does not count

  // The order of preference shows in the rows: a velkaro.ini or Standard.flt beside the program
  // wins over the environment, then an absolute XDG_CONFIG_HOME, then an absolute home, and last
  // the program's own folder. Every expected path ends in exactly one slash, whether or not the
  // input had one.
  const struct {
    const char* what;
    std::string own;
    TConfigEnvironment env;
    std::string expected;
  } cases[] = {
      {"settings file beside the program", withIni, {xdg, home}, withIni + "/"},
      {"default Set beside the program", withSet, {xdg, home}, withSet + "/"},
      {"own folder given with its delimiter", withIni + "/", {xdg, home}, withIni + "/"},
      {"neither: XDG_CONFIG_HOME", plain, {xdg, home}, xdg + "/velkaro/"},
      {"XDG_CONFIG_HOME with its delimiter", plain, {xdg + "/", home}, xdg + "/velkaro/"},
      {"no XDG_CONFIG_HOME: ~/.config", plain, {"", home}, home + "/.config/velkaro/"},
      {"relative XDG_CONFIG_HOME is ignored", plain, {"rel/conf", home}, home + "/.config/velkaro/"},
      {"a folder named velkaro.ini is no file", folderNamedIni, {"", home}, home + "/.config/velkaro/"},
      {"no usable home at all: own folder", plain, {"", ""}, plain + "/"},
      {"relative home is no home", plain, {"", "home"}, plain + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProgramFilesFolder(c.own, c.env), c.expected);
  }
}

TEST(ProgramFilesFolder, ReadsTheProcessEnvironment) {
  test::TempDir dir;
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied because the later setenv and unsetenv calls may invalidate what getenv returned. After
  // them oldXdg is just compared with null, to tell an unset variable from an empty one.
  const std::string oldXdgValue = oldXdg ? oldXdg : "";

  ::setenv("HOME", dir.file("h").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", dir.file("x").c_str(), 1);
  const TConfigEnvironment both = ProcessConfigEnvironment();
  ::unsetenv("XDG_CONFIG_HOME");
  const TConfigEnvironment homeOnly = ProcessConfigEnvironment();
  ::unsetenv("HOME");
  const TConfigEnvironment none = ProcessConfigEnvironment();

  ::setenv("HOME", oldHome.c_str(), 1);
  if (oldXdg) ::setenv("XDG_CONFIG_HOME", oldXdgValue.c_str(), 1);

  EXPECT_EQ(both.XdgConfigHome, dir.file("x"));
  EXPECT_EQ(both.Home, dir.file("h"));
  EXPECT_EQ(homeOnly.XdgConfigHome, "");
  EXPECT_EQ(homeOnly.Home, dir.file("h"));
  // Without HOME the user's entry in the password database stands in.
  EXPECT_FALSE(none.Home.empty());
  EXPECT_EQ(none.Home.front(), '/');
}

TEST(CreateProgramFilesFolder, MakesTheFolderAndItsMissingParentsPrivate) {
  test::TempDir dir;
  const std::string folder = dir.file("home/.config/velkaro/");
  ASSERT_TRUE(CreateProgramFilesFolder(folder));
  for (const char* part : {"home", "home/.config", "home/.config/velkaro"}) {
    SCOPED_TRACE(part);
    // The process umask can take further bits away: 022 leaves 0700 as it is, while 0277 would
    // leave 0500.
    EXPECT_EQ(modeOf(dir.file(part)), mode_t(0700) & ~currentUmask());
  }
  // Again: nothing to do, still a success; an existing folder keeps its mode.
  ::chmod(dir.file("home/.config").c_str(), 0755);
  EXPECT_TRUE(CreateProgramFilesFolder(folder));
  EXPECT_EQ(modeOf(dir.file("home/.config")), mode_t(0755));
}

TEST(CreateProgramFilesFolder, FailsWhereAFileStandsInTheWay) {
  test::TempDir dir;
  dir.write("home");  // a file where the home folder should be: root cannot pass either
  const struct {
    const char* what;
    std::string folder;
  } cases[] = {
      {"the folder itself is a file", dir.file("home")},
      {"a parent is a file", dir.file("home/.config/velkaro/")},
      {"empty path", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared first, so that a value left by an earlier call cannot pass for the reason of this
    // failure.
    errno = 0;
    EXPECT_FALSE(CreateProgramFilesFolder(c.folder));
    EXPECT_NE(errno, 0);
  }
}

// The saves after a failed creation speak for themselves, in the texts the
// window shows.
TEST(CreateProgramFilesFolder, SavesIntoAnUncreatableFolderReportTheirOwnTexts) {
  test::TempDir dir;
  dir.write("home");
  // The choice goes by the text of the path: home is a file here, yet the folder below it is still
  // chosen, and the failure comes at creation.
  const std::string folder = ProgramFilesFolder(dir.mkdir("bin"), {"", dir.file("home")});
  ASSERT_EQ(folder, dir.file("home/.config/velkaro/"));
  EXPECT_FALSE(CreateProgramFilesFolder(folder));

  // Both stay empty if a save raises nothing, and the comparisons below then fail.
  std::string setError, settingsError;
  try {
    SaveSet(folder + kStandardSetName, TRenameSet{});
  } catch (const EPersistError& e) {
    setError = e.what();
  }
  try {
    SaveSettings(folder + kSettingsFileName, TSettings{});
  } catch (const EPersistError& e) {
    settingsError = e.what();
  }
  EXPECT_EQ(setError, "Datei " + folder + "Standard.flt kann nicht erstellt werden");
  EXPECT_EQ(settingsError, "nach " + folder + "velkaro.ini kann nicht geschrieben werden");
}

}  // namespace
}  // namespace velkaro
