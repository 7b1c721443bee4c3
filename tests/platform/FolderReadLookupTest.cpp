#include "platform/FolderReadLookup.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderNames.h"
#include "support/Settled.h"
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

// A folder said to hold no file holds none; the subfolders that are there,
// or may be through a link, are not said to.
TEST(FolderReadLookup, TellsOnlyOfSubfoldersThatAreNotThere) {
  test::TempDir dir;
  dir.mkdir("Foto");
  dir.write("Foto/a.jpg");
  dir.mkdir("leer");
  dir.write("datei");
  ASSERT_EQ(::symlink(dir.file("Foto").c_str(), dir.file("to-folder").c_str()), 0);
  const std::string root = dir.path() + "/";
  struct Case { std::string folder; bool mayHold; };
  const Case cases[] = {
      {root + "Foto/", true},       {root + "to-folder/", true}, {root + "leer/", true},
      {root + "missing/", false},   {root + "datei/", false},    {root + "foto/", false},
      {root, true},                 {root + "Foto/deeper/", true},  // not the root's own subfolder: not known
      {root + "Foto", true},        {"", true},
  };
  const TFolderReadLookup lookup(dir.path());
  for (const Case& c : cases) EXPECT_EQ(lookup.MayHoldFiles(c.folder), c.mayHold) << c.folder;
  EXPECT_TRUE(lookup.FileExists(root + "Foto/a.jpg"));
  EXPECT_TRUE(TFolderReadLookup(dir.path()).MayHoldFiles(root + "Foto/"));  // asked first

  // The listing's read, taken instead of a read of its own, knows the kinds too.
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
  const TFolderSnapshot listed = ReadFolderSnapshot(dir.path());
  const TFolderReadLookup fromListing(dir.path(), nullptr, &listed);
  for (const Case& c : cases) EXPECT_EQ(fromListing.MayHoldFiles(c.folder), c.mayHold) << c.folder << " (listed)";
}

// Only a root whose read lists nothing that may be a folder is said to hold
// none, whether the read is its own or the listing's.
TEST(FolderReadLookup, TellsOfARootWithoutSubfolders) {
  struct Case { const char* what; void (*make)(test::TempDir&); bool mayHold; };
  const Case cases[] = {
      {"files only", [](test::TempDir& d) { d.write("a.jpg"); d.write(".hidden"); }, false},
      {"empty", [](test::TempDir&) {}, false},
      {"a subfolder", [](test::TempDir& d) { d.write("a.jpg"); d.mkdir("sub"); }, true},
      {"a hidden subfolder", [](test::TempDir& d) { d.mkdir(".sub"); }, true},
      {"a link", [](test::TempDir& d) { EXPECT_EQ(::symlink("/", d.file("link").c_str()), 0); }, true},
  };
  std::vector<test::TempDir> dirs(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) cases[i].make(dirs[i]);
  // The listing's read is taken only once the folder has settled.
  ASSERT_TRUE(test::WaitUntilSettled(dirs.back().path()));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string root = dirs[i].path() + "/";
    const TFolderSnapshot listed = ReadFolderSnapshot(dirs[i].path());
    for (const TFolderSnapshot* from : {static_cast<const TFolderSnapshot*>(nullptr), &listed}) {
      const std::string how = std::string(c.what) + (from ? " (listed)" : "");
      EXPECT_EQ(TFolderReadLookup(dirs[i].path(), nullptr, from).MayHoldFolders(root), c.mayHold) << how;
      EXPECT_TRUE(TFolderReadLookup(dirs[i].path(), nullptr, from).MayHoldFolders(root + "other/")) << how;
      // The root itself and its parent are there, whatever the read lists.
      EXPECT_TRUE(TFolderReadLookup(dirs[i].path(), nullptr, from).MayHoldFiles(root + "./")) << how;
      EXPECT_TRUE(TFolderReadLookup(dirs[i].path(), nullptr, from).MayHoldFiles(root + "../")) << how;
    }
    EXPECT_TRUE(TFolderReadLookup().MayHoldFolders(root)) << c.what << ": no root";
  }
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

// What one run read of the root, or the listing read of it, serves the next
// runs while the root stays as it was; a name or subfolder that came since is
// seen at once, and a read made while the folder had just changed is not
// taken again at all.
TEST(FolderReadLookup, KeptAndListedReadsNeverHideWhatCameSince) {
  test::TempDir dir;
  dir.write("a.jpg");
  dir.mkdir("Foto");
  dir.write("Foto/x.jpg");
  const std::string root = dir.path() + "/";
  TKeptFolderReads kept;
  std::optional<TFolderSnapshot> listed;
  const auto answers = [&] {
    const TFolderReadLookup lookup(dir.path(), &kept, listed ? &*listed : nullptr);
    std::string got;
    for (const char* name : {"a.jpg", "b.jpg", "Foto/x.jpg", "Neu/n.jpg", "a.jpg/n.jpg"})
      got += lookup.FileExists(root + name) ? '1' : '0';
    return got + (lookup.MayHoldFiles(root + "Neu/") ? "+" : "-");
  };
  listed = ReadFolderSnapshot(dir.path());
  EXPECT_EQ(answers(), "10100-");  // just made: read, and not kept
  dir.write("b.jpg");
  EXPECT_EQ(answers(), "11100-");
  // Once the folder's times lie far enough back, a read is kept and taken
  // again, and so is the listing's.
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
  EXPECT_EQ(answers(), "11100-");  // the listing is older than b.jpg: read
  EXPECT_EQ(answers(), "11100-");  // kept
  kept = {};
  listed = ReadFolderSnapshot(dir.path());
  EXPECT_EQ(answers(), "11100-");  // listed
  listed.reset();
  EXPECT_EQ(answers(), "11100-");  // kept from the listing's
  listed = ReadFolderSnapshot(dir.path());
  dir.mkdir("Neu");
  dir.write("Neu/n.jpg");
  EXPECT_EQ(answers(), "11110+");
  ::unlink(dir.file("b.jpg").c_str());
  EXPECT_EQ(answers(), "10110+");
}

// Every hash given is held; one not given is held now and then only, which
// sends that name to the disk.
TEST(FolderReadLookupHashes, HoldWhatWasGivenAndRarelyMore) {
  std::vector<std::uint64_t> given;
  for (std::uint64_t h = 1; h <= 5000; ++h) given.push_back(h * 0x9E3779B97F4A7C15ull);
  given.push_back(given[7]);  // twice
  const TFolderReadLookup::THashes hashes(given);
  for (const std::uint64_t h : given) ASSERT_TRUE(hashes.Contains(h)) << h;
  int others = 0;
  for (std::uint64_t h = 5001; h <= 105000; ++h) others += hashes.Contains(h * 0x9E3779B97F4A7C15ull);
  EXPECT_LT(others, 50) << "of 100,000 hashes not given";
  EXPECT_FALSE(TFolderReadLookup::THashes{}.Contains(7));
}

}  // namespace
}  // namespace velkaro
