/*
 * Fills temporary folders with real files, links, fifos and a socket, then compares what
 * ListPlainFiles returns with the names expected. Lists that may hold several names go through
 * Sorted first, since a directory read promises no order. One test also passes a TFolderSnapshot,
 * which takes in the names the returned list leaves out as well; NamesOf unpacks them for
 * comparison.
 */
#include "platform/DirListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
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

// A failed ASSERT leaves this function, not the test that called it. The socket's name stays in
// the folder after the close, because bind made a file system entry that lasts until it is
// unlinked.
void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly shorter, so at least one zero from the initializer stays behind the copied bytes and
  // ends the path.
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
  // Relative targets are resolved from the folder holding the link, so these work wherever the
  // temporary folder lies.
  ASSERT_EQ(::symlink("plain.txt", dir.file("link-to-file").c_str()), 0);
  ASSERT_EQ(::symlink("sub", dir.file("link-to-dir").c_str()), 0);
  ASSERT_EQ(::symlink("missing", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.file("link-to-device").c_str()), 0);

  EXPECT_EQ(Sorted(ListPlainFiles(dir.path())), (Strings{"link-to-file", "noext", "plain.txt"}));
  EXPECT_EQ(Sorted(ListPlainFiles(dir.path() + "/")), (Strings{"link-to-file", "noext", "plain.txt"}));
}

// The names a snapshot holds, one string each.
Strings NamesOf(const TFolderSnapshot& snapshot) {
  Strings names;
  const std::string& bytes = snapshot.Names();
  // A NUL must follow the last name too: "a\0bc\0" is cut at 1 and 4, and start = 5 ends the loop.
  // Without that last NUL, end would be npos and end + 1 would wrap to 0.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\0', start);
    names.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(names.size(), snapshot.Count());
  return Sorted(names);
}

TEST(ListPlainFiles, HandsEveryNameItReadToTheSnapshot) {
  test::TempDir dir;
  dir.write("plain.txt");
  dir.write(".hidden");
  dir.mkdir("sub");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("missing", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("plain.txt", dir.file("link").c_str()), 0);
  const std::string odd = "caf\xE9\nx";
  dir.write(odd);

  TFolderSnapshot all;
  all.Add("stale", DT_REG);  // a snapshot given is filled anew
  EXPECT_EQ(Sorted(ListPlainFiles(dir.path(), {}, &all)), (Strings{odd, "link", "plain.txt"}));
  // Byte order, as Sorted leaves it, puts the leading dot first.
  EXPECT_EQ(NamesOf(all), (Strings{".hidden", odd, "dangling", "fifo", "link", "plain.txt", "sub"}));
  // Each name with its kind as the read gave it.
  ASSERT_EQ(all.Kinds().size(), all.Count());
  // Names and kinds run in parallel: the offset skips a name and its NUL (".hidden" moves it by 8)
  // while i steps to the next kind. Both advance in the loop header, so the continue below keeps
  // them in step.
  for (std::size_t i = 0, at = 0; i < all.Count(); at += std::strlen(all.Names().c_str() + at) + 1, ++i) {
    const std::string name = all.Names().c_str() + at;
    const unsigned char kind = all.Kinds()[i];
    if (kind == DT_UNKNOWN) continue;  // a file system that does not tell
    // A link is reported as a link whatever it points to, so the dangling one and the good one
    // have the same kind here.
    const unsigned char expected = name == "sub" ? DT_DIR : name == "fifo" ? DT_FIFO
                                 : name == "dangling" || name == "link" ? DT_LNK : DT_REG;
    EXPECT_EQ(kind, expected) << name;
  }
  EXPECT_EQ(all.Folder, dir.path() + "/");
  ASSERT_TRUE(all.Stamp);
  EXPECT_EQ(*all.Stamp, *StampOf(dir.path()));

  // A failed read must also empty the snapshot, or the names and stamp of the earlier folder would
  // pass for this one's.
  EXPECT_TRUE(ListPlainFiles(dir.file("missing"), {}, &all).empty());
  EXPECT_EQ(all.Count(), 0u);
  EXPECT_FALSE(all.Stamp);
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

// A missing folder and a path that is a file both give an empty list, so the result alone does not
// tell a failed read from a folder without plain files.
TEST(ListPlainFiles, AFolderThatCannotBeListedGivesNoNames) {
  test::TempDir dir;
  const std::string file = dir.write("file.txt");
  EXPECT_TRUE(ListPlainFiles(dir.file("missing")).empty());
  EXPECT_TRUE(ListPlainFiles(file).empty());
}

}  // namespace
}  // namespace velkaro
