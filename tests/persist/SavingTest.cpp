// Saving the set file and the settings file where the file is not a plain
// file in a writable folder: a symbolic link in its place, a write-protected
// file, a folder that takes no new file. Both savers share the writer, so each
// case runs for both.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FolderListing.h"
#include "files/Unprivileged.h"
#include "PersistErrorOf.h"
#include "persist/PersistError.h"
#include "persist/SetFile.h"
#include "persist/Settings.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

struct Saver {
  const char* name;
  std::string oldContent;
  std::string newContent;
  std::function<void(const std::string&)> save;
  std::function<std::string(const std::string&)> refusal;  // the error text for a path
};

std::vector<Saver> Savers() {
  TRenameSet set;
  set.KillChar = "neu";
  return {
      {"set file", EncodeSet(TRenameSet{}), EncodeSet(set), [set](const std::string& p) { SaveSet(p, set); },
       [](const std::string& p) { return "Datei " + p + " kann nicht erstellt werden"; }},
      {"settings file", "[Initialisierung]\nPath=/alt\n[RenameList]\n", "[Initialisierung]\nPath=/neu\n[RenameList]\n",
       [](const std::string& p) { SaveSettings(p, TSettings{"/neu", {}}); },
       [](const std::string& p) { return "nach " + p + " kann nicht geschrieben werden"; }},
  };
}

using test::ErrorOf;

std::string Content(const std::string& path) {
  std::string text;
  return test::ReadWholeFile(path, text) ? text : "<missing>";
}

mode_t Mode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The link stays a link; the file it points to gets the new content and keeps
// its mode, and its temporary file was made beside it, not beside the link.
TEST(SavingTest, ALinkInTheFilesPlaceIsFollowed) {
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.name);
    test::TempDir dir;
    dir.mkdir("real");
    dir.mkdir("program");
    const std::string real = dir.write("real/file", s.oldContent);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = dir.file("program/file");
    ASSERT_EQ(::symlink("../real/file", link.c_str()), 0);
    const std::string dangling = dir.file("program/dangling");
    ASSERT_EQ(::symlink("../real/new", dangling.c_str()), 0);

    EXPECT_EQ(ErrorOf([&] { s.save(link); }), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Content(real), s.newContent);
    EXPECT_EQ(Mode(real), 0640u);
    EXPECT_EQ(ErrorOf([&] { s.save(dangling); }), "");  // as an open for writing would, it makes the file
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(Content(dir.file("real/new")), s.newContent);
    EXPECT_EQ(test::FolderNames(dir.file("real")), (std::vector<std::string>{"file", "new"}));
    EXPECT_EQ(test::FolderNames(dir.file("program")), (std::vector<std::string>{"dangling", "file"}));
  }
}

// Refused as opening it for writing refuses, for root as well.
TEST(SavingTest, AWriteProtectedFileIsNotReplaced) {
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.name);
    test::TempDir dir;
    const std::string path = dir.write("file", s.oldContent);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ErrorOf([&] { s.save(path); }), s.refusal(path));
    EXPECT_EQ(Content(path), s.oldContent);
    EXPECT_EQ(Mode(path), 0444u);
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"file"});
  }
}

// A writable file in a folder that takes no new file is written in place; a
// new file there still cannot be made.
TEST(SavingTest, AFolderWithoutRoomForATemporaryFileGetsTheFileWrittenInPlace) {
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.name);
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string problems = test::WithPermissionChecks([&] {
      const std::string folder = dir.mkdir("locked");
      const std::string path = dir.write("locked/file", s.oldContent);
      if (::chmod(path.c_str(), 0600) != 0 || ::chmod(folder.c_str(), 0555) != 0) return std::string("setup");
      std::string out;
      if (const std::string error = ErrorOf([&] { s.save(path); }); !error.empty()) out += "saved with " + error + "; ";
      if (Content(path) != s.newContent) out += "content " + Content(path) + "; ";
      if (Mode(path) != 0600u) out += "mode; ";
      const std::string fresh = folder + "/fresh";
      if (ErrorOf([&] { s.save(fresh); }) != s.refusal(fresh)) out += "a new file was not refused; ";
      if (test::FolderNames(folder) != std::vector<std::string>{"file"}) out += "left a file behind; ";
      return out;
    });
    EXPECT_EQ(problems, "");
  }
}

}  // namespace
}  // namespace velkaro
