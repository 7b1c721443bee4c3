/*
 * Follows a file that a rename left under its temporary name: first the name itself, written by
 * TemporaryName and taken apart by ReadTemporaryName, then the way back through
 * RecoverTemporaryName for one file and through ListPlainFiles for a folder. The process id in the
 * name decides whether the file may be touched, the old name where it goes. The recovery tests
 * build leftovers by hand, so that they can name an ended or a running process at will.
 */
#include "platform/RenameRecovery.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/FolderListing.h"
#include "platform/DirListing.h"
#include "platform/TemporaryName.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

TEST(TemporaryName, SaysWhoMadeItAndWhatTheFileWasCalled) {
  const std::string name = TemporaryName("DSC_0001.JPG", 0x2a);
  EXPECT_TRUE(name.starts_with(".velkaro~"));
  const TTemporaryName read = ReadTemporaryName(name);
  EXPECT_TRUE(read.Ours);
  EXPECT_EQ(read.Process, ::getpid());
  EXPECT_EQ(read.OldName, "DSC_0001.JPG");
  EXPECT_NE(TemporaryName("a", 1), TemporaryName("a", 2));
  // Without the old name the result is still recognised, but nothing tells what the file was
  // called.
  const TTemporaryName shortForm = ReadTemporaryName(TemporaryName("a", 3, false));
  EXPECT_TRUE(shortForm.Ours);
  EXPECT_EQ(shortForm.OldName, "");
}

// Each name breaks one part of the form: the prefix, the process id, the number after the dot or
// the old name. The id must be lower-case hex, not 0 and small enough for a process id. An old
// name that is empty, "." or ".." is refused, since no file can be put back under it.
TEST(TemporaryName, AnyOtherNameIsNotOurs) {
  for (const char* name : {"a.txt", ".velkaro", ".velkaro~", ".velkaro~12", ".velkaro~12.", ".velkaro~.1~a",
                           ".velkaro~12.x~a", ".velkaro~12.1~", ".velkaro~12.1~..", ".velkaro~12.1~.",
                           ".velkaro~0.1~a", ".velkaro~1234567890abcdef.1~a", ".Velkaro~12.1~a", ".velkaro~1A.1~a"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadTemporaryName(name).Ours);
  }
  EXPECT_EQ(ReadTemporaryName(".velkaro~12.1~~a~").OldName, "~a~");  // the old name is the whole rest
}

// A process id that surely belongs to no running process any more.
pid_t EndedProcess() {
  // _exit leaves the child without running exit handlers or flushing buffers copied from the
  // parent. The waitpid matters: until it is called, the ended child remains as a zombie and its
  // id still counts as in use.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// The id goes in as hex, with 7 as a fixed number: process 42 and "b.txt" give
// ".velkaro~2a.7~b.txt". An empty old name leaves out the second "~" as well.
std::string LeftoverName(pid_t process, const std::string& oldName) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, ".velkaro~%llx.7", static_cast<unsigned long long>(process));
  return oldName.empty() ? prefix : prefix + ("~" + oldName);
}

class RenameRecoveryTest : public ::testing::Test {
 protected:
  std::string Content(const std::string& name) const {
    std::string content;
    return test::ReadWholeFile(dir.file(name), content) ? content : "<missing>";
  }
  test::TempDir dir;
  const pid_t ended = EndedProcess();
};

// Process 1 stands for a running program, as it exists as long as the system runs. The test's own
// id does not hold a file back, although its process is running too.
TEST_F(RenameRecoveryTest, PutsAFileBackOnlyWhereTheNameProvesWhatItWas) {
  struct Case {
    const char* what;
    std::string leftover;
    const char* other;  // a file of its own under this name first
    TRecovery result;
    Strings after;
  };
  const Case cases[] = {
      {"old name free", LeftoverName(ended, "foto.jpg"), nullptr, TRecovery::PutBack, {"foto.jpg"}},
      {"old name taken", LeftoverName(ended, "foto.jpg"), "foto.jpg", TRecovery::Left,
       {LeftoverName(ended, "foto.jpg"), "foto.jpg"}},
      {"no old name", LeftoverName(ended, ""), nullptr, TRecovery::Left, {LeftoverName(ended, "")}},
      {"a running program's", LeftoverName(1, "foto.jpg"), nullptr, TRecovery::Left, {LeftoverName(1, "foto.jpg")}},
      {"this program's own", LeftoverName(::getpid(), "foto.jpg"), nullptr, TRecovery::PutBack, {"foto.jpg"}},
      {"not ours", ".velkaro-foto.jpg", nullptr, TRecovery::NotOurs, {".velkaro-foto.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, since files left in place would show up in the next case's
    // names.
    test::TempDir folder;
    folder.write(c.leftover, "moved");
    if (c.other) folder.write(c.other, "other");
    EXPECT_EQ(RecoverTemporaryName(folder.path(), c.leftover).What, c.result);
    EXPECT_EQ(test::FolderNames(folder.path()), c.after);
    std::string content;
    // Whatever the outcome, the moved content must still be there, under the old name or under the
    // leftover one.
    EXPECT_TRUE(test::ReadWholeFile(folder.file(c.result == TRecovery::PutBack ? "foto.jpg" : c.leftover), content));
    EXPECT_EQ(content, "moved");
  }
}

TEST_F(RenameRecoveryTest, ASecondNameOfTheOldFileGoes) {
  const std::string leftover = LeftoverName(ended, "foto.jpg");
  dir.write("foto.jpg", "F");
  // Both names are links to one file, so dropping the leftover loses nothing. With a different
  // file under the old name it would have to stay, as in the table above.
  ASSERT_EQ(::link(dir.file("foto.jpg").c_str(), dir.file(leftover).c_str()), 0);
  const TRecoveryResult result = RecoverTemporaryName(dir.path(), leftover);
  EXPECT_EQ(result.What, TRecovery::SecondNameGone);
  EXPECT_EQ(result.Name, "foto.jpg");
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{"foto.jpg"}));
  EXPECT_EQ(Content("foto.jpg"), "F");
}

TEST_F(RenameRecoveryTest, TheNextListingPutsFilesBackAndShowsThem) {
  dir.write(LeftoverName(ended, "b.txt"), "B");
  dir.write(LeftoverName(ended, ".hidden"), "H");  // back, but hidden as before
  dir.write(LeftoverName(ended, "taken.txt"), "T");
  dir.write("taken.txt", "other");
  dir.write("a.txt", "A");
  std::vector<std::string> listed = ListPlainFiles(dir.path());
  // Sorted here, so the check does not depend on the order of the listing.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (Strings{"a.txt", "b.txt", "taken.txt"}));
  EXPECT_EQ(test::FolderNames(dir.path()), (Strings{".hidden", LeftoverName(ended, "taken.txt"), "a.txt", "b.txt",
                                                    "taken.txt"}));
  EXPECT_EQ(Content("b.txt"), "B");
  // The names returned are those put back, so a second pass has none to report.
  EXPECT_EQ(RecoverTemporaryNames(dir.path()), Strings{});  // the one left stays left
}

// A listing that put a file back changed the folder it read: its snapshot
// has no stamp to be trusted by. One that only met a leftover it must leave
// keeps its stamp.
TEST_F(RenameRecoveryTest, AListingThatPutAFileBackHandsOnNoStamp) {
  dir.write(LeftoverName(1, "kept.txt"), "K");  // a running program's: left
  TFolderSnapshot all;
  ListPlainFiles(dir.path(), {}, &all);
  EXPECT_TRUE(all.Stamp);
  dir.write(LeftoverName(ended, "b.txt"), "B");
  // The same snapshot object is used again, so the stamp of the first listing must be taken out,
  // not just left unset. The leftover of process 1 is still in the folder but not listed.
  EXPECT_EQ(ListPlainFiles(dir.path(), {}, &all), Strings{"b.txt"});
  EXPECT_FALSE(all.Stamp);
}

}  // namespace
}  // namespace velkaro
