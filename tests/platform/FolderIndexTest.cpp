// The folder's names kept between previews: trusted only while the folder's
// stamp is old enough and unchanged.
#include "platform/FolderIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "files/Unprivileged.h"
#include "support/MadeRead.h"
#include "support/Settled.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

TEST(FolderIndexTest, SeesEveryNameAndEveryChange) {
  test::TempDir dir;
  dir.write("a");
  dir.mkdir("sub");
  dir.write(".hidden");
  TFolderIndex names;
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
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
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

// The listing's read of the folder stands in for a read of the index's own
// only where the index would have kept its own: same folder, stamp old enough
// before that read and unchanged since.
TEST(FolderIndexTest, TakesTheListingsReadOnlyWhileTheFolderIsAsItWasRead) {
  test::TempDir dir;
  dir.write("a");
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
  const std::optional<TFolderStamp> now = StampOf(dir.path());
  ASSERT_TRUE(now && now->OldEnough);
  // A read that says the folder holds "ghost": taken over, the index sees it.
  const auto listed = [&](std::string folder, TFolderStamp stamp) {
    auto read = std::make_shared<TFolderSnapshot>();
    read->Folder = folder;
    read->Stamp = stamp;
    read->Add("ghost");
    return read;
  };
  TFolderStamp recent = *now, other = *now;
  recent.OldEnough = false;
  other.ModifiedNsec += 1;
  struct Case {
    const char* what;
    std::string folder;
    TFolderStamp stamp;
    bool taken;
  };
  for (const Case& c : {Case{"as read", dir.path() + "/", *now, true},
                        Case{"stamp recent when read", dir.path() + "/", recent, false},
                        Case{"changed since", dir.path() + "/", other, false},
                        Case{"another folder's", dir.file("x/"), *now, false}}) {
    SCOPED_TRACE(c.what);
    TFolderIndex names;
    names.Refresh(dir.path(), listed(c.folder, c.stamp));
    EXPECT_EQ(names.Contains("ghost"), c.taken);
    EXPECT_EQ(names.Contains("a"), !c.taken);
  }

  // Taken over, then the folder changes: read anew.
  TFolderIndex names;
  names.Refresh(dir.path() + "/", listed(dir.path() + "/", *now));
  dir.write("b");
  names.Refresh(dir.path() + "/", listed(dir.path() + "/", *now));
  EXPECT_TRUE(names.Contains("b"));
  EXPECT_FALSE(names.Contains("ghost"));
}

// A caller's own read moments ago is taken with a recent stamp, but only while the
// stamp is the one from just before it.
TEST(FolderIndexTest, TakesAnOwnFreshReadWhileTheStampIsAsItWasBeforeIt) {
  test::TempDir dir;
  dir.write("a");
  const std::optional<TFolderStamp> now = StampOf(dir.path());  // just changed: recent
  ASSERT_TRUE(now);
  const auto ownRead = [&](std::string folder, std::optional<TFolderStamp> stamp) {
    return test::MadeRead(std::move(folder), stamp, {"ghost"});
  };
  TFolderStamp other = *now;
  other.ChangedNsec += 1;
  struct Case {
    const char* what;
    std::shared_ptr<const TFolderSnapshot> read;
    bool taken;
  };
  for (const Case& c : {Case{"as read", ownRead(dir.path() + "/", now), true},
                        Case{"changed since", ownRead(dir.path() + "/", other), false},
                        Case{"not stamped", ownRead(dir.path() + "/", std::nullopt), false},
                        Case{"another folder's", ownRead(dir.file("x/"), now), false},
                        Case{"none", nullptr, false}}) {
    SCOPED_TRACE(c.what);
    TFolderIndex names;
    names.Refresh(dir.path(), c.read, TReadTrust::OwnRead);
    EXPECT_EQ(names.Contains("ghost"), c.taken);
    EXPECT_EQ(names.Contains("a"), !c.taken);
  }
}

// A folder that cannot be listed leaves each name to the disk and is never
// kept; one that is not there holds no names.
TEST(FolderIndexTest, AsksTheDiskWhereTheReadFailed) {
  test::TempDir dir;
  dir.mkdir("locked");
  dir.write("locked/a");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0311), 0);  // reached, not listed
  const std::string problems = test::WithPermissionChecks([&] {
    std::string wrong;
    TFolderIndex names;
    names.Refresh(dir.file("locked"));
    if (names.Whole()) wrong += "a failed read taken as whole; ";
    if (!names.Contains("a")) wrong += "a name there missed; ";
    if (names.Contains("b")) wrong += "a name not there found; ";
    names.Refresh(dir.file("missing"));
    if (!names.Whole() || names.Contains("a")) wrong += "a missing folder holds names; ";
    return wrong;
  });
  EXPECT_EQ(problems, "");
}

// The names that may be folders: folders, links (to anything) and nothing else.
TEST(FolderIndexTest, KnowsWhichNamesMayBeFolders) {
  test::TempDir dir;
  dir.write("file");
  dir.mkdir("folder");
  ASSERT_EQ(::symlink("file", dir.file("link").c_str()), 0);
  TFolderIndex names;
  names.Refresh(dir.path());
  EXPECT_TRUE(names.MayListFolders());
  EXPECT_TRUE(names.MayListFolder("folder"));
  EXPECT_TRUE(names.MayListFolder("link"));
  EXPECT_FALSE(names.MayListFolder("file"));
  EXPECT_FALSE(names.MayListFolder("other"));
  test::TempDir files;
  files.write("a");
  names.Refresh(files.path());
  EXPECT_FALSE(names.MayListFolders());
}

}  // namespace
}  // namespace velkaro
