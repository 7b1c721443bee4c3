// Renames on a real case-insensitive file system without hard links and
// without RENAME_NOREPLACE: a FAT image mounted through FUSE, as SD cards
// and USB sticks are.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "files/EntryListTestSupport.h"
#include "files/RecordingReporter.h"
#include "files/ApplyChanges.h"
#include "files/FileErrorText.h"
#include "persist/FolderListing.h"
#include "platform/DirListing.h"
#include "platform/FileOps.h"
#include "platform/FileOpsCalls.h"
#include "platform/TemporaryName.h"
#include "support/FatImage.h"

namespace velkaro {
namespace {

using Strings = std::vector<std::string>;

class CaseInsensitiveTest : public ::testing::Test {
 protected:
  // The card's folder DCIM (FAT16's root holds only 512 entries) with these
  // files, each holding its own name, written before the image is mounted:
  // fusefat numbers a file by its first cluster, so a file written through
  // it shows another number under another case until the next mount.
  void MountWith(const Strings& names) {
    test::TempDir seed;
    seed.mkdir("DCIM");
    for (const auto& name : names) seed.write("DCIM/" + name, name);
    const std::string failure = fat.Mount(seed.file("DCIM"));
    ASSERT_EQ(failure, "") << failure;
    list.ScanFolder(folder());
  }
  std::string folder() const { return fat.file("DCIM") + "/"; }
  // Rename in place; entries stay listed.
  static TRenameSet Renaming() {
    TRenameSet set;
    set.AutoVerzeichnis = false;
    set.AutoDel = false;
    return set;
  }
  std::string file(const std::string& name) const { return folder() + name; }
  std::string Content(const std::string& name) const {
    std::string content;
    return test::ReadWholeFile(file(name), content) ? content : "<missing>";
  }
  Strings Folder() const { return test::FolderNames(folder()); }
  void Plan(const std::string& current, const std::string& newName) {
    TNameEntry& entry = test::EntryNamed(list, current);
    list.SetChecked(test::RowOf(list, current), true);
    entry.NewName = newName;
    entry.TargetFolder = folder();
  }

  test::FatImage fat;
  TEntryList list;
  test::RecordingReporter reporter;
};

TEST_F(CaseInsensitiveTest, ACaseOnlyRenameGoesThroughATemporaryName) {
  struct Case {
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"DSC_0001.JPG", "dsc_0001.jpg"}, {"FOTO.JPG", "Foto.jpg"}, {"Brief an Anna.txt", "brief an anna.TXT"},
      {"ReadMe", "README"},
  };
  Strings before, after;
  for (const Case& c : cases) {
    before.push_back(c.from);
    after.push_back(c.to);
  }
  MountWith(before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(RenameNoReplace(file(c.from), file(c.to)), 0);
    EXPECT_EQ(Content(c.to), c.from);
  }
  std::sort(after.begin(), after.end());
  EXPECT_EQ(Folder(), after);  // spelled as asked, and no temporary name left
}

TEST_F(CaseInsensitiveTest, AnotherFileIsStillAnExistingTarget) {
  MountWith({"A.TXT", "B.TXT", "Sub.txt"});
  EXPECT_TRUE(IsOtherSpellingOf(file("A.TXT"), file("a.txt")));
  EXPECT_FALSE(IsOtherSpellingOf(file("A.TXT"), file("b.txt")));
  EXPECT_FALSE(IsOtherSpellingOf(file("A.TXT"), file("A.TXT")));
  EXPECT_FALSE(IsOtherSpellingOf(file("A.TXT"), file("c.txt")));
  EXPECT_EQ(RenameNoReplace(file("A.TXT"), file("b.txt")), EEXIST);
  EXPECT_EQ(RenameNoReplace(file("A.TXT"), file("SUB.TXT")), EEXIST);
  EXPECT_EQ(RenameNoReplace(file("A.TXT"), file("C.TXT")), 0);  // no links, no flag: checked, then renamed
  EXPECT_EQ(Folder(), (Strings{"B.TXT", "C.TXT", "Sub.txt"}));
  EXPECT_EQ(Content("B.TXT"), "B.TXT");
  EXPECT_EQ(Content("C.TXT"), "A.TXT");
}

// The second step fails for this one target name.
const char* refusedTarget = nullptr;
int RenameRefusing(int sourceDir, const char* source, int targetDir, const char* target) {
  const std::string_view name = std::string_view(target).substr(std::string_view(target).rfind('/') + 1);
  if (refusedTarget && name == refusedTarget) {
    errno = EIO;
    return -1;
  }
  return FileOpsSystemCalls().Rename(sourceDir, source, targetDir, target);
}

TEST_F(CaseInsensitiveTest, WhenTheSecondStepFailsTheFileGoesBackAndTheErrorIsReported) {
  MountWith({"FOTO.JPG"});
  Plan("FOTO.JPG", "foto.jpg");
  refusedTarget = "foto.jpg";
  FileOpsCalls().Rename = RenameRefusing;
  const TApplyOutcome outcome = ApplyChanges(list, folder(), Renaming(), reporter);
  FileOpsCalls() = FileOpsSystemCalls();
  EXPECT_EQ(outcome, (TApplyOutcome{0, 1}));
  EXPECT_EQ(reporter.reports, (Strings{FileErrorText(file("FOTO.JPG"), file("foto.jpg"), EIO)}));
  EXPECT_EQ(Folder(), (Strings{"FOTO.JPG"}));
  EXPECT_EQ(test::Names(list), (Strings{"FOTO.JPG"}));
}

TEST_F(CaseInsensitiveTest, AMoveIntoASubfolderSpelledInAnotherCaseUsesTheFolderThere) {
  MountWith({"A.TXT", "B.TXT"});
  ASSERT_EQ(MakeDirectory(file("Neu")), 0);
  for (const char* name : {"A.TXT", "B.TXT"}) {
    Plan(name, name);
    test::EntryNamed(list, name).TargetFolder = folder() + "NEU/";
  }
  TRenameSet set;
  set.AutoVerzeichnis = true;
  EXPECT_EQ(ApplyChanges(list, folder(), set, reporter), (TApplyOutcome{2, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  EXPECT_EQ(Folder(), (Strings{"Neu"}));
  EXPECT_EQ(test::FolderNames(file("Neu")), (Strings{"A.TXT", "B.TXT"}));
}

TEST_F(CaseInsensitiveTest, ASeriesChangesTheCaseToo) {
  MountWith({"IMG_1.JPG", "IMG_2.JPG"});
  std::vector<TSeriesRow> rows;
  for (const auto& [from, to] : {std::pair{"IMG_1.JPG", "img_1.jpg"}, std::pair{"IMG_2.JPG", "Img_2.jpg"}}) {
    list.SetChecked(test::RowOf(list, from), true);
    rows.push_back({from, to, &test::EntryNamed(list, from)});
  }
  EXPECT_EQ(ApplySeries(rows, list, folder(), reporter), (TApplyOutcome{2, 0}));
  EXPECT_EQ(Folder(), (Strings{"Img_2.jpg", "img_1.jpg"}));
  EXPECT_EQ(test::Names(list), (Strings{"img_1.jpg", "Img_2.jpg"}));
}

// --- A card of camera files to lower case -----------------------------------------
// Each rename on the card scans its folder, so a batch costs the square of its
// size: 300 files show every rule (and can be killed in the middle, often)
// in seconds; bench_fat runs a card of 2,000.

constexpr int kCardFiles = 300;

std::string CameraName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "DSC_%04d.JPG", i);
  return name;
}
std::string Lower(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

class CardTest : public CaseInsensitiveTest {
 protected:
  void SetUp() override {
    Strings names;
    for (int i = 0; i < files; ++i) names.push_back(CameraName(i));
    MountWith(names);
    if (HasFatalFailure()) return;
    for (const auto& name : names) Plan(name, Lower(name));
  }
  // Where each file is now, by its content (its first name).
  std::map<std::string, std::string> WhereEachFileIs() const {
    std::map<std::string, std::string> where;
    for (const std::string& name : Folder()) {
      const std::string content = Content(name);
      EXPECT_TRUE(where.emplace(content, name).second) << content << " twice";
    }
    return where;
  }
  // Every file exactly once under its old, a temporary or its new name.
  void ExpectNothingLost(bool temporaryAllowed) const {
    const auto where = WhereEachFileIs();
    EXPECT_EQ(where.size(), static_cast<std::size_t>(files));
    for (int i = 0; i < files; ++i) {
      const std::string old = CameraName(i);
      const auto it = where.find(old);
      ASSERT_NE(it, where.end()) << old << " is gone";
      const TTemporaryName temporary = ReadTemporaryName(it->second);
      const bool allowed = it->second == old || it->second == Lower(old) ||
                           (temporaryAllowed && temporary.Ours && temporary.OldName == old);
      EXPECT_TRUE(allowed) << old << " is now " << it->second;
    }
  }
  // Runs the batch in a child process, ended by SIGKILL once `killAt` renames
  // have been asked of the system (counted in memory both processes share).
  void RunBatchKilledAfter(int killAt, bool killItself) {
    auto* count = static_cast<std::atomic<int>*>(
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(count, MAP_FAILED);
    new (count) std::atomic<int>(0);
    shared = count;
    selfKillAt = killItself ? killAt : -1;
    const pid_t child = ::fork();
    if (child == 0) {
      FileOpsCalls().Rename = CountingRename;
      ApplyChanges(list, folder(), Renaming(), reporter);
      ::_exit(0);
    }
    while (!killItself && count->load() < killAt) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!killItself) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the batch ended before it was killed";
    ::munmap(count, sizeof(std::atomic<int>));
  }
  static int CountingRename(int sourceDir, const char* source, int targetDir, const char* target) {
    const int result = FileOpsSystemCalls().Rename(sourceDir, source, targetDir, target);
    const int n = ++*shared;
    // Right after the file went to its temporary name: the worst moment.
    if (n == selfKillAt) ::raise(SIGKILL);
    return result;
  }
  static inline std::atomic<int>* shared = nullptr;
  static inline int selfKillAt = -1;
  int files = kCardFiles;
};

TEST_F(CardTest, EveryCaseOnlyRenameOfTheCardSucceeds) {
  EXPECT_EQ(ApplyChanges(list, folder(), Renaming(), reporter), (TApplyOutcome{kCardFiles, 0}));
  EXPECT_TRUE(reporter.reports.empty());
  Strings expected;
  for (int i = 0; i < kCardFiles; ++i) expected.push_back(Lower(CameraName(i)));
  EXPECT_EQ(Folder(), expected);
  EXPECT_EQ(test::Names(list), expected);
  for (int i : {0, kCardFiles / 2, kCardFiles - 1}) EXPECT_EQ(Content(Lower(CameraName(i))), CameraName(i));
}

TEST_F(CardTest, KilledRightAfterATemporaryNameTheNextListingPutsTheFileBack) {
  // Two renames per file: file 150 has just gone to its temporary name.
  RunBatchKilledAfter(2 * 150 + 1, /*killItself=*/true);
  ExpectNothingLost(/*temporaryAllowed=*/true);
  const Strings now = Folder();
  EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const std::string& n) { return ReadTemporaryName(n).Ours; }), 1);
  ListPlainFiles(folder());  // the next start lists the folder
  const auto where = WhereEachFileIs();
  EXPECT_EQ(where.at(CameraName(150)), CameraName(150));
  EXPECT_EQ(where.at(CameraName(149)), Lower(CameraName(149)));
  ExpectNothingLost(/*temporaryAllowed=*/false);
}

TEST_F(CardTest, KilledAnywhereInTheBatchNothingIsLost) {
  for (int killAt : {kCardFiles / 2, kCardFiles + 1}) {
    SCOPED_TRACE(killAt);
    RunBatchKilledAfter(killAt, /*killItself=*/false);
    ExpectNothingLost(/*temporaryAllowed=*/true);
    const Strings listed = ListPlainFiles(folder());
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(files));
    ExpectNothingLost(/*temporaryAllowed=*/false);
  }
}

}  // namespace
}  // namespace velkaro
