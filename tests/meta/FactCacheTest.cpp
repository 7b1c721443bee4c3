/*
 * Writes small photos to a temporary folder and reads their facts through a cache, first directly
 * and then by background reads over a list of paths. The cache's read counter shows which calls
 * went to the files. Rows of a background read are looked up by their index in the path list,
 * after Wait has returned.
 */
#include "meta/FactCache.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "support/TempDir.h"
#include "fixtures/MetaFixtures.h"
#include "meta/BackgroundRead.h"
#include "meta/ReadFacts.h"

namespace velkaro {
namespace {

// Sets access and modification time to a whole second, so that two versions of a file can carry
// exactly the same time.
void setModified(const std::string& path, std::time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FactCache, ReadsAFileAgainOnlyWhenItChanged) {
  test::TempDir dir;
  const std::string path = dir.file("a.jpg");
  ASSERT_TRUE(test::WriteBytes(path, test::PhotoWithExif({"2026:01:02 03:04:05", "", "Alt", "", 0, {}})));
  setModified(path, 1'700'000'000);
  TFactCache cache;
  EXPECT_EQ(cache.Facts(path)->Camera, "Alt");
  EXPECT_EQ(cache.Facts(path)->Camera, "Alt");
  EXPECT_EQ(cache.Reads(), 1u);

  // Same size, new time; then same time, new size: each is read again.
  ASSERT_TRUE(test::WriteBytes(path, test::PhotoWithExif({"2026:01:02 03:04:05", "", "Neu", "", 0, {}})));
  // Putting the old time back hides the change from Alt to Neu, as both names are three letters
  // long.
  setModified(path, 1'700'000'000);
  const std::string bigger = test::PhotoWithExif({"2026:01:02 03:04:05", "", "Neuer", "", 0, {}});
  EXPECT_EQ(cache.Facts(path)->Camera, "Alt") << "same size and time: taken from the cache";
  setModified(path, 1'700'000'100);
  EXPECT_EQ(cache.Facts(path)->Camera, "Neu");
  ASSERT_TRUE(test::WriteBytes(path, bigger));
  setModified(path, 1'700'000'100);
  EXPECT_EQ(cache.Facts(path)->Camera, "Neuer");
  // One read each for Alt, Neu and Neuer; the two repeated answers of Alt added none.
  EXPECT_EQ(cache.Reads(), 3u);
}

TEST(BackgroundRead, EveryRowArrivesWithTheFactsOfItsFile) {
  test::TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i) {
    paths.push_back(dir.file("f" + std::to_string(i) + ".jpg"));
    ASSERT_TRUE(test::WriteBytes(paths.back(), test::PhotoWithExif({"2026:01:02 03:04:05", "", "K" + std::to_string(i), "", 0, {}})));
  }
  paths.push_back(dir.file("fehlt.jpg"));
  TFactCache cache;
  {
    TBackgroundRead read(cache, paths, 4);
    read.Wait();
    ASSERT_TRUE(read.Finished());
    for (std::size_t i = 0; i < 40; ++i) {
      ASSERT_NE(read.FactsOf(i), nullptr);
      EXPECT_EQ(read.FactsOf(i)->Camera, "K" + std::to_string(i));
    }
    // Row 40 is the path never written: it has facts, but empty ones. Row 41 lies past the list
    // and gives null.
    EXPECT_EQ(*read.FactsOf(40), TFileFacts{});
    EXPECT_EQ(read.FactsOf(41), nullptr);
  }
  // A second read of the same files reads none of them.
  TBackgroundRead again(cache, paths, 4);
  again.Wait();
  // Still 40 after two passes over 41 paths, so the missing file is not counted either.
  EXPECT_EQ(cache.Reads(), 40u);
}

TEST(BackgroundRead, AStoppedReadLeavesTheRestWithoutFacts) {
  test::TempDir dir;
  std::vector<std::string> paths(20000, dir.write("a.jpg", test::BareJpeg(8, 8)));
  TFactCache cache;
  TBackgroundRead read(cache, paths, 1);
  read.Stop();
  read.Wait();
  EXPECT_LT(read.Done(), paths.size());
  EXPECT_FALSE(read.Finished());
  EXPECT_EQ(read.FactsOf(paths.size() - 1), nullptr);
}

}  // namespace
}  // namespace velkaro
