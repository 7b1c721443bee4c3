// RenameNoReplace on file systems that lack RENAME_NOREPLACE, or hard links
// too, acted out through FileOps' call table on an ordinary folder.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <ostream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/FolderListing.h"
#include "platform/FileOps.h"
#include "platform/FileOpsCalls.h"
#include "support/ForcedFileSystem.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using test::ForcedFileSystem;
using Strings = std::vector<std::string>;

// An unreadable file gives a marker instead of an empty string, so it cannot pass for an empty
// file.
std::string Content(const std::string& path) {
  std::string content;
  return test::ReadWholeFile(path, content) ? content : "<missing>";
}

// What the acted file system offers: flag for RENAME_NOREPLACE, links for hard links.
struct Mode {
  const char* name;
  bool flag;
  bool links;
};
// GoogleTest finds this by its name and prints the mode's words in failure messages instead of raw
// bytes.
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }
const Mode kModes[] = {{"everything", true, true}, {"no flag", false, true}, {"no flag, no links", false, false}};

class FallbackTest : public ::testing::TestWithParam<Mode> {
 protected:
  // The sense turns round here: Mode says what works, ForcedFileSystem what is taken away. "no
  // flag" therefore becomes .Flag = true, .Links = false.
  FallbackTest() : forced({.Flag = !GetParam().flag, .Links = !GetParam().links}) {
    dir.write("a.txt", "A");
    dir.write("b.txt", "B");
    dir.mkdir("sub");
  }
  test::TempDir dir;
  ForcedFileSystem forced;
};

TEST_P(FallbackTest, EveryWayMovesTheFileOrFailsWithoutTouchingAnything) {
  struct Case {
    const char* target;
    int error;
  };
  const Case cases[] = {
      {"b.txt", EEXIST}, {"sub", EEXIST}, {"missing/a.txt", ENOENT}, {"b.txt/a.txt", ENOTDIR}, {"", EEXIST},
  };
  // Each of these moves must be refused, so every case starts from the same three names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file(c.target)), c.error);
    EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(Content(dir.file("a.txt")), "A");
    EXPECT_EQ(Content(dir.file("b.txt")), "B");
  }
  EXPECT_EQ(RenameNoReplace(dir.file("gone.txt"), dir.file("c.txt")), ENOENT);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("a.txt")), 0);
  // From here the moves build on each other: a.txt goes to sub/c.txt and back up as c.txt.
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("sub/c.txt")), 0);
  EXPECT_EQ(RenameNoReplace(dir.file("sub/c.txt"), dir.file("c.txt")), 0);
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"b.txt", "c.txt", "sub"}));
  EXPECT_EQ(test::FolderNames(dir.file("sub")), Strings{});
  EXPECT_EQ(Content(dir.file("c.txt")), "A");
  struct stat st;
  ASSERT_EQ(::stat(dir.file("c.txt").c_str(), &st), 0);
  // A move made by link + unlink must have dropped the old name; a count of 2 would mean one was
  // left behind.
  EXPECT_EQ(st.st_nlink, 1u);
}

TEST_P(FallbackTest, TwoHardLinksStayTwoNames) {
  // A third link elsewhere: not what a cut-short link + unlink leaves.
  ASSERT_EQ(::link(dir.file("a.txt").c_str(), dir.file("A.TXT").c_str()), 0);
  // These links are made directly, not through the call table, so they exist even in the mode
  // without links. The file now has three, where a cut-short move leaves two.
  ASSERT_EQ(::link(dir.file("a.txt").c_str(), dir.file("sub/third").c_str()), 0);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("A.TXT")), EEXIST);
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"A.TXT", "a.txt", "b.txt", "sub"}));
}

// The replacing rename(2) is the last resort: counted here.
int replacingRenames = 0;
// Passes the call on to the real rename, so the move still happens while it is counted.
int CountingRename(int sourceDir, const char* source, int targetDir, const char* target) {
  ++replacingRenames;
  return FileOpsSystemCalls().Rename(sourceDir, source, targetDir, target);
}

TEST_P(FallbackTest, OnlyAFileSystemWithoutFlagAndLinksRenamesAfterAChecking) {
  FileOpsCalls().Rename = CountingRename;
  // The counter is shared by the runs for all modes, so each run starts it at zero.
  replacingRenames = 0;
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("b.txt")), EEXIST);
  // A taken target must be noticed before the last resort is reached, since that rename would
  // replace b.txt.
  EXPECT_EQ(replacingRenames, 0);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("c.txt")), 0);
  // With the flag, or with link + unlink, the count stays 0; "no flag, no links" needs exactly
  // one.
  EXPECT_EQ(replacingRenames, GetParam().links ? 0 : 1);
}

// The forced calls, counted, wrapping whatever the test's file system does.
int linkCalls = 0;
TFileOpsCalls forcedCalls;
int CountingLink(int sourceDir, const char* source, int targetDir, const char* target) {
  ++linkCalls;
  return forcedCalls.Link(sourceDir, source, targetDir, target);
}

TEST_P(FallbackTest, AFolderOpenedForABatchAsksForLinksOnlyUntilItKnows) {
  forcedCalls = FileOpsCalls();
  FileOpsCalls().Link = CountingLink;
  linkCalls = 0;
  const TMoveFolder folder(dir.path());
  for (const char* name : {"c", "d", "e", "f"}) dir.write(name, name);
  for (const char* name : {"c", "d", "e", "f"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder.RenameNoReplace(dir.file(name), dir.file(std::string(name) + ".new")), 0);
    EXPECT_EQ(folder.RenameNoReplace(dir.file(std::string(name) + ".new"), dir.file("a.txt")), EEXIST);
    EXPECT_EQ(Content(dir.file(std::string(name) + ".new")), name);
  }
  EXPECT_EQ(Content(dir.file("a.txt")), "A");
  // With the flag no link is needed; without it, links are the way until
  // one is refused, and then never asked for again in this folder.
  const int expected = GetParam().flag ? 0 : GetParam().links ? 4 : 1;
  EXPECT_EQ(linkCalls, expected);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, FallbackTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) {
                           // GoogleTest refuses spaces and commas in test names, so "no flag, no
                           // links" becomes "noflagnolinks". Modes must still differ once such
                           // characters are dropped.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// --- A move by link + unlink, stopped between the two -----------------------

int signalAfterLink = SIGKILL;
// The link is already on disk when the signal is raised. SIGKILL ends the process there; a blocked
// signal stays pending, and the result goes back to the caller.
int LinkThenSignal(int sourceDir, const char* source, int targetDir, const char* target) {
  const int result = FileOpsSystemCalls().Link(sourceDir, source, targetDir, target);
  ::raise(signalAfterLink);
  return result;
}

// Runs RenameNoReplace(source, target) in a child process on a file system
// without the flag, sending `signal` to the child right after the link; returns
// the signal that ended the child (0 for a normal end).
int RenameInChildStoppedAfterLink(const std::string& source, const std::string& target, int signal) {
  const pid_t child = ::fork();
  // The call table and signalAfterLink are changed in the child's own copy of memory, so the
  // parent's stay as they were. Leaving by _exit keeps the child from running on into the rest of
  // the test or flushing output buffers copied from the parent.
  if (child == 0) {
    ForcedFileSystem forced({.Flag = true});
    signalAfterLink = signal;
    FileOpsCalls().Link = LinkThenSignal;
    RenameNoReplace(source, target);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class CutShortTest : public ::testing::Test {
 protected:
  CutShortTest() { dir.write("a.txt", "A"); }
  nlink_t Links(const std::string& name) const {
    struct stat st;
    // An existing file has at least one link, so 0 stands for a name that is not there.
    return ::stat(dir.file(name).c_str(), &st) == 0 ? st.st_nlink : 0;
  }
  test::TempDir dir;
};

TEST_F(CutShortTest, SignalsThatCanWaitWaitTillTheMoveIsWhole) {
  // The child still dies of SIGTERM, but only after the unlink: a.txt is gone and c.txt alone
  // remains.
  EXPECT_EQ(RenameInChildStoppedAfterLink(dir.file("a.txt"), dir.file("c.txt"), SIGTERM), SIGTERM);
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"c.txt"}));
}

TEST_F(CutShortTest, AKilledMoveIsFinishedByTheNextRenameOfTheSameFile) {
  // SIGKILL cannot be held back, so the child stops with both names on the one file.
  EXPECT_EQ(RenameInChildStoppedAfterLink(dir.file("a.txt"), dir.file("c.txt"), SIGKILL), SIGKILL);
  ASSERT_EQ(test::FolderNames(dir.path()), (Strings{"a.txt", "c.txt"}));
  ASSERT_EQ(Links("c.txt"), 2u);
  {
    // Where the flag works, two names are a pair the user made: kept.
    EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("c.txt")), EEXIST);
    EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"a.txt", "c.txt"}));
  }
  {
    ForcedFileSystem forced({.Flag = true});
    EXPECT_EQ(RenameNoReplace(dir.file("c.txt"), dir.file("b.txt")), 0);  // another file name: a plain move
    EXPECT_EQ(RenameNoReplace(dir.file("b.txt"), dir.file("c.txt")), 0);
    EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"a.txt", "c.txt"}));
    // The call refused above succeeds now: without the flag, a target that is the file's only
    // other link is taken as a move cut short, and dropping a.txt completes it.
    EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("c.txt")), 0);
  }
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"c.txt"}));
  EXPECT_EQ(Content(dir.file("c.txt")), "A");
  EXPECT_EQ(Links("c.txt"), 1u);
}

}  // namespace
}  // namespace velkaro
