/*
 * Puts ReadRegularFile before files at, above and below its size bound, and before paths that are
 * no regular file. Each outcome is checked together with the content handed back, which has to be
 * empty on failure.
 */
#include "platform/ReadFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace velkaro {
namespace {

TEST(ReadRegularFileTest, ReadsOnlyARegularFileWithinTheBound) {
  test::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Also writes "ten", which several cases below read by name.
  ASSERT_EQ(::symlink(dir.write("ten", "0123456789").c_str(), dir.file("link").c_str()), 0);
  struct Case {
    std::string path;
    std::size_t bound;
    TReadResult result;
    std::string content;
  };
  const Case cases[] = {
      {dir.file("ten"), 10, TReadResult::Ok, "0123456789"},          // exactly the bound
      {dir.file("link"), kNoReadLimit, TReadResult::Ok, "0123456789"},  // through a link
      {dir.file("ten"), 9, TReadResult::TooLarge, ""},
      {dir.write("empty"), 0, TReadResult::Ok, ""},
      {dir.file("missing"), kNoReadLimit, TReadResult::Missing, ""},
      {dir.file("ten") + "/x", kNoReadLimit, TReadResult::Missing, ""},
      {dir.mkdir("folder"), kNoReadLimit, TReadResult::CannotOpen, ""},
      {fifo, kNoReadLimit, TReadResult::CannotOpen, ""},              // and no hang
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Filled beforehand, so that an empty content shows that the call cleared it.
    std::string content = "left over";
    EXPECT_EQ(ReadRegularFile(c.path, content, c.bound).Result, c.result);
    EXPECT_EQ(content, c.content);
  }
}

// The bound is checked before anything is read: a sparse file of 64 GiB
// costs no memory and no time.
TEST(ReadRegularFileTest, AGiantFileIsRefusedUnread) {
  test::TempDir dir;
  const std::string path = dir.write("giant");
  // truncate lengthens the file without writing data. The LL is needed, as 64 << 30 does not fit
  // an int. The bound below is 1 MiB.
  ASSERT_EQ(::truncate(path.c_str(), 64LL << 30), 0);
  std::string content;
  EXPECT_EQ(ReadRegularFile(path, content, 1 << 20).Result, TReadResult::TooLarge);
  EXPECT_TRUE(content.empty());
}

}  // namespace
}  // namespace velkaro
