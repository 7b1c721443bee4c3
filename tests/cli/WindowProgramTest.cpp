// The window program's command line, on the real program: what it prints and
// how it ends before any window opens.
#include <gtest/gtest.h>

#include "cli/RunProgram.h"
#include "support/TempDir.h"

namespace velkaro::test {
namespace {

TEST(WindowProgramTest, HelpVersionAndUnknownOptionsEndBeforeTheWindow) {
  const TempDir home;
  const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "HOME=" + home.path(),
                                     "XDG_CONFIG_HOME=" + home.file("config"), "XDG_RUNTIME_DIR=" + home.path(),
                                     "LC_ALL=C"};
  const TProgramRun help = RunProgram(VELKARO_WINDOW_BINARY, {"--help"}, env);
  EXPECT_EQ(help.Status, 0) << help.Err;
  EXPECT_NE(help.Out.find("VERZEICHNIS"), std::string::npos) << help.Out;

  const TProgramRun version = RunProgram(VELKARO_WINDOW_BINARY, {"--version"}, env);
  EXPECT_EQ(version.Status, 0) << version.Err;
  EXPECT_NE(version.Out.find("Velkaro "), std::string::npos) << version.Out;
  EXPECT_NE(version.Out.find("Lizenz: GPL-3.0-or-later"), std::string::npos) << version.Out;

  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--bogus"}, {"--bogus", home.path()}, {home.path(), home.path()}}) {
    SCOPED_TRACE(args.front());
    const TProgramRun run = RunProgram(VELKARO_WINDOW_BINARY, args, env);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err, "");
  }
  // Nothing was saved: the window never opened.
  EXPECT_FALSE(Exists(home.file("config")));
}

// A script or a terminal without a graphical session asks for the help: it is
// answered before the window system is needed.
TEST(WindowProgramTest, HelpAndVersionNeedNoDisplay) {
  const TempDir home;
  const std::vector<std::string> env{"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.file("config"),
                                     "XDG_RUNTIME_DIR=" + home.path(), "LC_ALL=C"};
  const TProgramRun help = RunProgram(VELKARO_WINDOW_BINARY, {"--help"}, env);
  EXPECT_EQ(help.Status, 0) << help.Err;
  EXPECT_NE(help.Out.find("VERZEICHNIS"), std::string::npos) << help.Out;
  EXPECT_NE(help.Out.find("velkaro"), std::string::npos) << help.Out;

  const TProgramRun version = RunProgram(VELKARO_WINDOW_BINARY, {"--version"}, env);
  EXPECT_EQ(version.Status, 0) << version.Err;
  EXPECT_NE(version.Out.find("Velkaro "), std::string::npos) << version.Out;

  const TProgramRun bogus = RunProgram(VELKARO_WINDOW_BINARY, {"--bogus"}, env);
  EXPECT_EQ(bogus.Status, 2) << bogus.Err;
  EXPECT_NE(bogus.Err.find("bogus"), std::string::npos) << bogus.Err;
  // Qt's own options still reach Qt.
  const TProgramRun platform = RunProgram(VELKARO_WINDOW_BINARY, {"-platform", "offscreen", "--version"}, env);
  EXPECT_EQ(platform.Status, 0) << platform.Err;
  EXPECT_NE(platform.Out.find("Velkaro "), std::string::npos) << platform.Out;
}

}  // namespace
}  // namespace velkaro::test
