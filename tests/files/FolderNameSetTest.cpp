// The folder's names kept between previews: trusted only while the folder's
// stamp is old enough and unchanged.
#include "files/FolderNameSet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "support/TempDir.h"

namespace velkaro {
namespace {

TEST(FolderNameSetTest, SeesEveryNameAndEveryChange) {
  test::TempDir dir;
  dir.write("a");
  dir.mkdir("sub");
  dir.write(".hidden");
  TFolderNameSet names;
  names.Refresh(dir.path());
  EXPECT_TRUE(names.Contains("a"));
  EXPECT_TRUE(names.Contains("sub"));
  EXPECT_TRUE(names.Contains(".hidden"));
  EXPECT_FALSE(names.Contains("b"));
  EXPECT_FALSE(names.Contains("."));

  // A folder changed just now is read again each time.
  dir.write("b");
  names.Refresh(dir.path());
  EXPECT_TRUE(names.Contains("b"));

  // A folder left alone long enough is kept as read, and a new or a removed
  // name makes it read again.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  names.Refresh(dir.path());
  EXPECT_TRUE(names.Contains("b"));
  dir.write("c");
  names.Refresh(dir.path());
  EXPECT_TRUE(names.Contains("c"));
  ASSERT_EQ(::unlink(dir.file("a").c_str()), 0);
  names.Refresh(dir.path());
  EXPECT_FALSE(names.Contains("a"));

  test::TempDir other;
  names.Refresh(other.path());
  EXPECT_FALSE(names.Contains("c"));
}

}  // namespace
}  // namespace velkaro
