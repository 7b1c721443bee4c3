#include "platform/DirListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

Strings Sorted(Strings names) {
  std::sort(names.begin(), names.end());
  return names;
}

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
}

TEST(ListPlainFiles, KeepsRegularFilesAndLinksToThemOnly) {
  test::TempDir dir;
  dir.write("plain.txt");
  dir.write("noext");
  dir.write(".hidden");
  dir.mkdir("sub");
  dir.mkdir(".hiddendir");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  MakeSocket(dir.file("sock"));
  ASSERT_EQ(::symlink("plain.txt", dir.file("link-to-file").c_str()), 0);
  ASSERT_EQ(::symlink("sub", dir.file("link-to-dir").c_str()), 0);
  ASSERT_EQ(::symlink("missing", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.file("link-to-device").c_str()), 0);

  EXPECT_EQ(Sorted(ListPlainFiles(dir.path())), (Strings{"link-to-file", "noext", "plain.txt"}));
  EXPECT_EQ(Sorted(ListPlainFiles(dir.path() + "/")), (Strings{"link-to-file", "noext", "plain.txt"}));
}

TEST(ListPlainFiles, AFolderOfOnlySubfoldersHiddenAndSystemFilesListsNothing) {
  test::TempDir dir;
  dir.mkdir("a");
  dir.write(".b");
  ASSERT_EQ(::mkfifo(dir.file("c").c_str(), 0600), 0);
  EXPECT_TRUE(ListPlainFiles(dir.path()).empty());
}

TEST(ListPlainFiles, KeepsNamesThatAreNotUtf8OrHoldNewlines) {
  test::TempDir dir;
  const std::string odd = "caf\xE9\nx.txt";  // Latin-1 byte and a line break
  dir.write(odd);
  EXPECT_EQ(ListPlainFiles(dir.path()), (Strings{odd}));
}

TEST(ListPlainFiles, AFolderThatCannotBeListedGivesNoNames) {
  test::TempDir dir;
  const std::string file = dir.write("file.txt");
  EXPECT_TRUE(ListPlainFiles(dir.file("missing")).empty());
  EXPECT_TRUE(ListPlainFiles(file).empty());
}

}  // namespace
}  // namespace velkaro
