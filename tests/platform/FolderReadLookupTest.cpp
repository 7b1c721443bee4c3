#include "platform/FolderReadLookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace velkaro {
namespace {

// Every answer is the one a stat per name gives, whatever the folder holds.
TEST(FolderReadLookup, AnswersAsFileExistsDoes) {
  test::TempDir dir;
  const std::string file = dir.write("Foto 001.jpg", "x");
  dir.mkdir("Foto");
  dir.write("Foto/Foto 002.jpg");
  dir.mkdir("Foto/deeper");
  dir.write("Foto/deeper/x.jpg");
  dir.mkdir("locked");
  dir.write("locked/in.jpg");
  ASSERT_EQ(::symlink(file.c_str(), dir.file("to-file").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("Foto").c_str(), dir.file("to-folder").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Search without read permission: the names can be reached but not listed.
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0300), 0);

  const std::string root = dir.path() + "/";
  const std::string paths[] = {
      file,
      root + "foto 001.jpg",
      root + "Foto",
      root + "Foto/Foto 002.jpg",
      root + "Foto/Foto 003.jpg",
      root + "Foto/deeper/x.jpg",
      root + "foto/Foto 002.jpg",
      root + "to-file",
      root + "to-folder",
      root + "to-folder/Foto 002.jpg",
      root + "dangling",
      root + "fifo",
      root + "missing/x.jpg",
      root + "Foto 001.jpg/x",
      root + "./Foto 001.jpg",
      root + "../" + dir.path().substr(dir.path().rfind('/') + 1) + "/Foto 001.jpg",
      root + "/Foto 001.jpg",
      root + "locked/in.jpg",
      root + "locked/out.jpg",
      root,
      "",
      "Foto 001.jpg",
      file + std::string(1, '\0') + "tail",
  };
  // Asked in both orders, so no answer leans on what an earlier one read.
  for (const bool backwards : {false, true}) {
    const TFolderReadLookup lookup(dir.path());
    for (std::size_t i = 0; i < std::size(paths); ++i) {
      const std::string& path = paths[backwards ? std::size(paths) - 1 - i : i];
      EXPECT_EQ(lookup.FileExists(path), FileExists(path)) << path << (backwards ? " (backwards)" : "");
    }
  }
  ::chmod(dir.file("locked").c_str(), 0700);
}

TEST(FolderReadLookup, KeepsItsReadForTheRun) {
  test::TempDir dir;
  dir.write("a.jpg");
  const TFolderReadLookup lookup(dir.path());
  EXPECT_FALSE(lookup.FileExists(dir.file("b.jpg")));
  dir.write("b.jpg");  // the run takes the disk as unchanged
  EXPECT_FALSE(lookup.FileExists(dir.file("b.jpg")));
  EXPECT_TRUE(TFolderReadLookup(dir.path()).FileExists(dir.file("b.jpg")));
}

TEST(FolderReadLookupHashes, HoldWhatWasAddedThroughGrowth) {
  TFolderReadLookup::THashes hashes;
  for (std::uint64_t h = 1; h <= 5000; ++h) hashes.Add(h * 0x10001);
  for (std::uint64_t h = 1; h <= 5000; ++h) ASSERT_TRUE(hashes.Contains(h * 0x10001)) << h;
  EXPECT_FALSE(hashes.Contains(0x10001 * 5001));
  EXPECT_FALSE(TFolderReadLookup::THashes{}.Contains(7));
}

}  // namespace
}  // namespace velkaro
