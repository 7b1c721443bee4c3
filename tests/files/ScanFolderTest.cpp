/*
 * Scans real temporary folders with TEntryList and checks which names are listed, which folder is
 * recorded and what is left after a scan that fails. Each test builds its own folder, so none
 * relies on another's files.
 */
#include <gtest/gtest.h>

#include "EntryListTestSupport.h"
#include "files/EntryList.h"
#include "support/TempDir.h"
#include "Unprivileged.h"

#include <sys/stat.h>

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

TEST(ScanFolder, ListsThePlainFilesSortedWithTheirFullPaths) {
  test::TempDir dir;
  dir.write("b.txt");
  dir.write("A.jpg");
  dir.write(".hidden");
  dir.mkdir("sub");
  TEntryList list;
  list.ScanFolder(dir.path());
  EXPECT_EQ(test::Names(list), (Strings{"A.jpg", "b.txt"}));
  EXPECT_EQ(list.FFolder(), dir.path() + "/");
  EXPECT_EQ(list.At(1).TargetFolder, dir.path() + "/b.txt");
  EXPECT_EQ(list.At(1).NewName, "b.txt");
}

TEST(ScanFolder, AFolderThatCannotBeListedEmptiesTheList) {
  test::TempDir dir;
  dir.write("a.txt");
  TEntryList list;
  list.ScanFolder(dir.path());
  // Puts the list into a state worth clearing: with nothing checked, the zero mark count expected
  // below would prove nothing.
  list.CheckAll();
  list.ScanFolder(dir.file("gone"));
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.FMarkCount(), 0);
  EXPECT_EQ(list.FFolder(), dir.file("gone") + "/");
}

TEST(ScanFolder, AnUnreadableFolderGivesAnEmptyList) {
  test::TempDir dir;
  dir.mkdir("open");
  dir.mkdir("locked");
  dir.write("open/a.txt");
  dir.write("locked/b.txt");
  // Started by root, the scenario runs as user 65534, who needs search permission on this parent
  // to reach either subfolder.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0), 0);
  const std::string problems = test::WithPermissionChecks([&] {
    TEntryList list;
    list.ScanFolder(dir.file("open"));
    // Guards the real check: if even the open folder could not be reached, an empty list for the
    // locked one would say nothing.
    if (list.Count() != 1) return std::string("the open folder should list");
    list.ScanFolder(dir.file("locked"));
    return list.Empty() ? std::string() : std::string("the locked folder listed");
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace velkaro
