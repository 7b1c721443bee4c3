#include "platform/FileOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/FolderListing.h"
#include "platform/BeneathFolder.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

std::string Content(const std::string& path) {
  std::string content;
  return test::ReadWholeFile(path, content) ? content : "<missing>";
}

class FileOpsTest : public ::testing::Test {
 protected:
  FileOpsTest() {
    dir.write("a.txt", "A");
    dir.write("b.txt", "B");
    dir.mkdir("sub");
  }
  test::TempDir dir;
};

TEST_F(FileOpsTest, RenameMovesTheFileOrFailsWithoutTouchingAnything) {
  struct Case {
    const char* target;
    int error;
  };
  const Case cases[] = {
      {"b.txt", EEXIST},                      // never replaces
      {"sub", EEXIST},                        // nor a folder
      {"missing/a.txt", ENOENT},
      {"b.txt/a.txt", ENOTDIR},               // a "folder" that is a file
      {"", EEXIST},                           // an empty new name: the folder itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file(c.target)), c.error);
    EXPECT_EQ(Content(dir.file("a.txt")), "A");
    EXPECT_EQ(Content(dir.file("b.txt")), "B");
  }
  EXPECT_EQ(RenameNoReplace(dir.file("gone.txt"), dir.file("c.txt")), ENOENT);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file(std::string(256, 'n'))), ENAMETOOLONG);

  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("sub/c.txt")), 0);
  EXPECT_FALSE(test::Exists(dir.file("a.txt")));
  EXPECT_EQ(Content(dir.file("sub/c.txt")), "A");
  const std::string longest(255, 'n');  // the longest name the file system takes
  EXPECT_EQ(RenameNoReplace(dir.file("sub/c.txt"), dir.file(longest)), 0);
  EXPECT_EQ(Content(dir.file(longest)), "A");
}

TEST_F(FileOpsTest, RenamingAFileToItsOwnNameSucceedsAndChangesNothing) {
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file("a.txt")), 0);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.path() + "//a.txt"), 0);
  EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.path() + "/sub/../a.txt"), 0);
  EXPECT_EQ(Content(dir.file("a.txt")), "A");
}

TEST_F(FileOpsTest, ASecondHardLinkIsAnExistingTargetNotTheSameName) {
  // On a case-sensitive folder "A.TXT" is a name of its own, even when it is a
  // link to the very file being renamed.
  for (const char* link : {"hard.txt", "A.TXT", "a.TXT"}) {
    SCOPED_TRACE(link);
    ASSERT_EQ(::link(dir.file("a.txt").c_str(), dir.file(link).c_str()), 0);
    EXPECT_FALSE(IsOtherSpellingOf(dir.file("a.txt"), dir.file(link)));
    EXPECT_EQ(RenameNoReplace(dir.file("a.txt"), dir.file(link)), EEXIST);
    EXPECT_EQ(Content(dir.file("a.txt")), "A");
    EXPECT_EQ(Content(dir.file(link)), "A");
    std::vector<std::string> expected{link, "a.txt", "b.txt", "sub"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::FolderNames(dir.path()), expected);
    ASSERT_EQ(::unlink(dir.file(link).c_str()), 0);
  }
}

TEST_F(FileOpsTest, MakeDirectoryCreatesExactlyOneFolderWithTheUmaskApplied) {
  const mode_t old = ::umask(022);
  EXPECT_EQ(MakeDirectory(dir.file("new")), 0);
  ::umask(old);
  struct stat st;
  ASSERT_EQ(::stat(dir.file("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_EQ(MakeDirectory(dir.file("new")), EEXIST);
  EXPECT_EQ(MakeDirectory(dir.file("a.txt")), EEXIST);
  EXPECT_EQ(MakeDirectory(dir.file("x/y")), ENOENT);
  EXPECT_EQ(MakeDirectory(dir.file("a.txt/y")), ENOTDIR);
}

// A batch's folder, opened once: a path below it names the file its full
// spelling names, and a folder beside it whose name starts the same ("F2"
// beside "F") is not below it.
TEST(MoveFolderTest, MovesAndFailsAsTheFullPathsSay) {
  using Strings = std::vector<std::string>;
  test::TempDir root;
  root.mkdir("F");
  root.mkdir("F2");
  root.write("F/a.txt", "A");
  root.write("F/b.txt", "B");
  root.mkdir("F/sub");
  root.write("F2/x.txt", "X");
  const TMoveFolder folder(root.file("F"));  // given without its delimiter
  const auto in = [&](const std::string& relative) { return root.file("F/" + relative); };
  struct Case {
    std::string source, target;
    int error;
  };
  const Case cases[] = {
      {in("a.txt"), in("b.txt"), EEXIST},
      {in("a.txt"), in("sub"), EEXIST},
      {in("a.txt"), in("missing/a.txt"), ENOENT},
      {in("a.txt"), in("b.txt/a.txt"), ENOTDIR},
      {in("a.txt"), in(""), EEXIST},  // the folder itself
      {in("gone.txt"), in("c.txt"), ENOENT},
      {in("a.txt"), in("/c.txt"), 0},  // a doubled delimiter: still the folder's own c.txt
      {in("c.txt"), in("sub/c.txt"), 0},
      {root.file("F2/x.txt"), in("x.txt"), 0},
      {in("x.txt"), root.file("F2/y.txt"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " -> " + c.target);
    EXPECT_EQ(folder.RenameNoReplace(c.source, c.target), c.error);
  }
  EXPECT_EQ(folder.MakeDirectory(in("new")), 0);
  EXPECT_EQ(folder.MakeDirectory(root.file("F2/new")), 0);
  EXPECT_EQ(folder.MakeDirectory(in("new")), EEXIST);
  EXPECT_EQ(test::FolderNames(root.file("F")), (Strings{"b.txt", "new", "sub"}));
  EXPECT_EQ(test::FolderNames(root.file("F/sub")), (Strings{"c.txt"}));
  EXPECT_EQ(test::FolderNames(root.file("F2")), (Strings{"new", "y.txt"}));
  EXPECT_EQ(Content(root.file("F/sub/c.txt")), "A");
  EXPECT_EQ(Content(root.file("F2/y.txt")), "X");
}

// A link inside the folder points out of it: nothing may go through it,
// whether the kernel resolves below the folder or the elements are walked one
// by one. A link as the last element is a name of the folder like any other.
TEST(MoveFolderTest, NeverPassesThroughALinkOrClimbsOut) {
  using Strings = std::vector<std::string>;
  test::TempDir root;
  root.mkdir("F");
  root.mkdir("F/sub");
  root.mkdir("outside");
  root.write("F/a.txt", "A");
  ASSERT_EQ(::symlink("../outside", root.file("F/Urlaub").c_str()), 0);
  ASSERT_EQ(::symlink("../../outside", root.file("F/sub/deeper").c_str()), 0);
  const TMoveFolder folder(root.file("F"));
  const auto in = [&](const std::string& relative) { return root.file("F/" + relative); };
  struct Case {
    std::string target;
    int error;
  };
  const Case cases[] = {
      {in("Urlaub/a.txt"), ELOOP},
      {in("sub/deeper/a.txt"), ELOOP},
      {in("sub/../../outside/a.txt"), EXDEV},
      {in("Urlaub"), EEXIST},  // the link itself is taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(folder.RenameNoReplace(in("a.txt"), c.target), c.error);
    EXPECT_EQ(folder.MakeDirectory(c.target), c.error == 0 ? 0 : c.target.ends_with("Urlaub") ? EEXIST : c.error);
  }
  EXPECT_EQ(test::FolderNames(root.file("outside")), Strings{});
  EXPECT_EQ(folder.RenameNoReplace(in("a.txt"), in("sub/a.txt")), 0);
  EXPECT_EQ(folder.MakeDirectory(in("sub/new")), 0);
  EXPECT_EQ(test::FolderNames(root.file("F/sub")), (Strings{"a.txt", "deeper", "new"}));

  const TOwnedFd open(::open(root.file("F").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (const bool byElements : {false, true}) {
    SCOPED_TRACE(byElements ? "element by element" : "as the kernel resolves");
    const auto beneath = [&](std::string_view relative) {
      errno = 0;
      const TOwnedFd fd = byElements ? OpenFolderBeneathByElements(open.Fd(), relative)
                                     : OpenFolderBeneath(open.Fd(), relative);
      return fd.Fd() >= 0 ? 0 : errno;
    };
    EXPECT_EQ(beneath("sub"), 0);
    EXPECT_EQ(beneath("sub/new"), 0);
    EXPECT_EQ(beneath("sub//./new"), 0);
    EXPECT_EQ(beneath("Urlaub"), ELOOP);
    EXPECT_EQ(beneath("sub/deeper"), ELOOP);
    EXPECT_EQ(beneath("sub/.."), byElements ? EXDEV : 0);  // the kernel lets a climb that stays below pass
    EXPECT_EQ(beneath(".."), EXDEV);
    EXPECT_EQ(beneath("missing"), ENOENT);
    EXPECT_EQ(beneath("sub/a.txt"), ENOTDIR);
  }
}

}  // namespace
}  // namespace velkaro
