/*
 * Puts one table of paths through both the FileExists function and the TDiskFileLookup method of
 * that name, so the two must give the same answer for links, folders, a fifo and unusual
 * spellings.
 */
#include "platform/FileExists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace velkaro {
namespace {

TEST(FileExists, OnlyRegularFilesAndLinksToThemCount) {
  test::TempDir dir;
  const std::string file = dir.write("Foto 001.jpg", "x");
  const std::string folder = dir.mkdir("Foto");
  ASSERT_EQ(::symlink(file.c_str(), dir.file("to-file").c_str()), 0);
  ASSERT_EQ(::symlink(folder.c_str(), dir.file("to-folder").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

  // A trailing slash asks for a folder, so a regular file spelled that way cannot be resolved and
  // counts as absent. The links to a file and to a folder differ because the target decides, not
  // the link.
  struct Case { std::string path; bool exists; };
  const Case cases[] = {
      {file, true},
      {dir.file("to-file"), true},
      {folder, false},
      {dir.file("to-folder"), false},
      {dir.file("dangling"), false},
      {dir.file("fifo"), false},
      {dir.file("missing.jpg"), false},
      {dir.file("foto 001.jpg"), false},  // the disk is case-sensitive
      {file + "/", false},
      {"", false},
      // Cut at the NUL this would name an existing file.
      {file + std::string(1, '\0') + "tail", false},
  };
  const TDiskFileLookup disk;
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    EXPECT_EQ(disk.FileExists(c.path), c.exists) << c.path;
  }
}

}  // namespace
}  // namespace velkaro
