// No path with a NUL reaches the system: cut short there it would name
// another file, the one before the NUL. Each call refuses it with EINVAL (or
// its own "cannot") and that other file stays as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/DirListing.h"
#include "platform/FileExists.h"
#include "platform/FileOps.h"
#include "platform/ReadFile.h"
#include "support/ForcedFileSystem.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using namespace std::string_literals;

TEST(NulPathTest, EveryCallRefusesAPathWithANul) {
  test::TempDir dir;
  dir.write("a", "content of a");
  dir.mkdir("sub");
  dir.write("sub/f", "f");
  const std::string a = dir.file("a");
  const std::string nul = "\0"s;
  struct Case {
    const char* what;
    std::function<int()> call;  // the errno-like outcome
  };
  const Case cases[] = {
      {"rename from", [&] { return RenameNoReplace(a + nul + "x", dir.file("b")); }},
      {"rename to", [&] { return RenameNoReplace(a, dir.file("b") + nul + "x"); }},
      {"link from", [&] {
         test::ForcedFileSystem withoutFlag({.Flag = true});  // the link + unlink way
         return RenameNoReplace(a + nul + "x", dir.file("b"));
       }},
      {"link to", [&] {
         test::ForcedFileSystem withoutFlag({.Flag = true});
         return RenameNoReplace(a, dir.file("b") + nul + "x");
       }},
      {"folder", [&] { return MakeDirectory(dir.file("b") + nul + "x"); }},
      {"write", [&] { return WriteFileAtomically(a + nul + "x", "new").Errno; }},
      {"read", [&] {
         std::string content;
         return ReadRegularFile(a + nul + "x", content).Errno;
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), EINVAL) << c.what;
  EXPECT_FALSE(FileExists(a + nul + "x"));
  EXPECT_TRUE(ListPlainFiles(dir.file("sub") + nul + "x").empty());

  std::string content;
  ASSERT_TRUE(test::ReadWholeFile(a, content));
  EXPECT_EQ(content, "content of a");
  EXPECT_FALSE(std::filesystem::exists(dir.file("b")));
}

}  // namespace
}  // namespace velkaro
