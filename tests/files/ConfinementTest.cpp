// Nothing leaves the chosen folder: the check itself, then the three commands
// fed by the real preview and the real series template, inside a sandbox whose
// other files must come through untouched.
#include "files/ClashMarks.h"
#include "files/Confinement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ApplyTestSupport.h"
#include "SandboxListing.h"
#include "engine/NamePipeline.h"
#include "engine/SeriesTemplate.h"
#include "files/FileErrorText.h"
#include "platform/FileExists.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(CheckInsideFolderTest, LooksOnlyAtThePartAfterTheFolder) {
  struct Case {
    const char* folder;
    const char* path;
    TConfinement expected;
  };
  const Case cases[] = {
      {"/f/", "/f/a.txt", TConfinement::Inside},
      {"/f", "/f/a.txt", TConfinement::Inside},         // F without its delimiter
      {"/f/", "/f/sub/a.txt", TConfinement::Inside},    // "/" typed into a subfolder of F
      {"/f/", "/f//.txt", TConfinement::Inside},        // an empty base's subfolder
      {"/f/", "/f/./a.txt", TConfinement::Inside},
      {"/f/", "/f/..txt", TConfinement::Inside},        // dots within a name
      {"/f/", "/f/.../a", TConfinement::Inside},
      {"/f/", "/f/../zz.txt", TConfinement::Outside},
      {"/f/", "/f/..//aab.txt", TConfinement::Outside},
      {"/f/", "/f/../new/a.txt", TConfinement::Outside},
      {"/f/", "/f/sub/../../a", TConfinement::Outside},  // anywhere, not only last
      {"/f/", "/f/sub/..", TConfinement::Outside},
      {"/f/", "/f/..", TConfinement::Outside},
      {"/f/", "/tmp/x", TConfinement::Outside},         // absolute, elsewhere
      {"/f/", "a.txt", TConfinement::Outside},          // relative
      {"/f/", "/f2/a.txt", TConfinement::Outside},      // a neighbour starting with F's letters
      {"/f/", "/f/", TConfinement::FolderItself},
      {"/f/", "/f", TConfinement::FolderItself},
      {"/f/", "/f//", TConfinement::FolderItself},
      {"/f/", "/f/.", TConfinement::FolderItself},
      {"/", "/a", TConfinement::Inside},
      {"/", "/../a", TConfinement::Outside},
      {"/", "/", TConfinement::FolderItself},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckInsideFolder(c.folder, c.path), c.expected) << c.folder << " | " << c.path;
  }
}

TEST(CheckInsideFolderTest, EachRefusalHasItsGermanReason) {
  EXPECT_EQ(ConfinementText(TConfinement::Inside), "");
  EXPECT_EQ(ConfinementText(TConfinement::Outside), "Das Ziel liegt außerhalb des gewählten Verzeichnisses");
  EXPECT_EQ(ConfinementText(TConfinement::FolderItself), "Das Ziel ist das gewählte Verzeichnis selbst");
}

// F is "chosen" inside a sandbox that holds a file and a folder of its own.
class ConfinedBatchTest : public test::ApplyTest {
 protected:
  ConfinedBatchTest() {
    dir.write("sentinel.txt", "outside");
    dir.mkdir("beside");
    dir.mkdir("chosen");
    before_ = Outside();
  }
  std::string chosen() const { return dir.file("chosen/"); }
  void Listed(const Strings& names) {
    for (const auto& name : names) dir.write("chosen/" + name, name);
    list.ScanFolder(chosen());
    list.CheckAll();
  }
  void Preview(const TRenameSet& set) { list.BuildPreview(set, chosen(), disk_); }
  void ExpectNothingOutsideChanged() const { EXPECT_EQ(Outside(), before_); }
  std::map<std::string, std::string> Outside() const { return test::OutsideOf(dir.path(), dir.file("chosen")); }

  TDiskFileLookup disk_;
  std::map<std::string, std::string> before_;
};

// "Ersetze" "ab" "durch" "./" turns "aabzz.txt" into "../zz.txt": a new
// name with a delimiter, which is no one name, so nothing climbs out.
TEST_F(ConfinedBatchTest, ARenameIntoTheParentIsRefusedAndTheBatchGoesOn) {
  Listed({"aabzz.txt", "a.txt"});
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  set.ER = "ab";
  set.DU = "./";
  Preview(set);
  ASSERT_EQ(test::EntryNamed(list, "aabzz.txt").NewName, "../zz.txt");
  EXPECT_EQ(ApplyChanges(list, chosen(), set, reporter), (TApplyOutcome{1, 1}));
  EXPECT_EQ(reporter.reports,
            (Strings{FileErrorText(chosen() + "aabzz.txt", chosen() + "../zz.txt", RefusalText(TClash::Slash))}));
  EXPECT_EQ(content("chosen/aabzz.txt"), "aabzz.txt");
  EXPECT_EQ(content("chosen/..txt"), "a.txt");  // "a" became "." within F
  EXPECT_EQ(test::Names(list), (Strings{"..txt", "aabzz.txt"}));
  EXPECT_TRUE(test::EntryNamed(list, "aabzz.txt").Checked);
  ExpectNothingOutsideChanged();
}

// With "neues Unterverzeichnis" the base names the subfolder: "../",
// "../new" and "su/" are no one name each, so nothing but "x" is made.
TEST_F(ConfinedBatchTest, ASubfolderOutsideIsRefusedOneInsideIsMade) {
  Listed({"aab.txt", "aabnew.txt", "sub.txt", "x.txt"});
  TRenameSet set;  // the start values: into subfolders, names kept
  set.ER = "ab";
  set.DU = "./";
  Preview(set);
  ASSERT_EQ(test::EntryNamed(list, "aab.txt").TargetFolder, chosen() + "..//");
  EXPECT_EQ(ApplyChanges(list, chosen(), set, reporter), (TApplyOutcome{1, 3}));
  EXPECT_EQ(reporter.reports,
            (Strings{FileErrorText(chosen() + "aab.txt", chosen() + "..//aab.txt", RefusalText(TClash::Slash)),
                     FileErrorText(chosen() + "aabnew.txt", chosen() + "../new/aabnew.txt", RefusalText(TClash::Slash)),
                     FileErrorText(chosen() + "sub.txt", chosen() + "su//sub.txt", RefusalText(TClash::Slash))}));
  EXPECT_EQ(content("chosen/sub.txt"), "sub.txt");
  EXPECT_EQ(content("chosen/x/x.txt"), "x.txt");
  EXPECT_EQ(content("chosen/aab.txt"), "aab.txt");
  EXPECT_EQ(test::Names(list), (Strings{"aab.txt", "aabnew.txt", "sub.txt"}));
  ExpectNothingOutsideChanged();
}

TEST_F(ConfinedBatchTest, OnlyFoldersInsideAreMade) {
  Listed({"aabnew.txt", "aab.txt", "x.txt"});
  TRenameSet set;
  set.ER = "ab";
  set.DU = "./";
  set.AutoDel = true;
  Preview(set);
  EXPECT_EQ(CreateTargetFolders(list, set, reporter), (TApplyOutcome{1, 2}));
  EXPECT_EQ(reporter.reports, (Strings{chosen() + "..//\r\r" + RefusalText(TClash::Slash),
                                       chosen() + "../new\r\r" + RefusalText(TClash::Slash)}));
  EXPECT_TRUE(test::Exists(dir.file("chosen/x")));
  EXPECT_FALSE(test::Exists(dir.file("new")));
  EXPECT_EQ(test::Names(list), (Strings{"aab.txt", "aabnew.txt"}));
  ExpectNothingOutsideChanged();
}

// A target that names F itself, or "." in it, is our own refusal, for a
// rename and for a folder alike.
TEST_F(ConfinedBatchTest, NothingIsMovedOntoOrMadeAsTheFolderItself) {
  Listed({"a.txt", "b.txt"});
  Plan("a.txt", "");
  Plan("b.txt", ".");
  EXPECT_EQ(ApplyChanges(list, chosen(), Options(false, false), reporter), (TApplyOutcome{0, 2}));
  EXPECT_EQ(reporter.reports,
            (Strings{FileErrorText(chosen() + "a.txt", chosen(), RefusalText(TClash::EmptyName)),
                     FileErrorText(chosen() + "b.txt", chosen() + ".", RefusalText(TClash::NotAName))}));
  test::EntryNamed(list, "a.txt").TargetFolder = chosen() + "/";  // an empty base
  test::EntryNamed(list, "b.txt").TargetFolder = chosen() + "b/";
  reporter.reports.clear();
  EXPECT_EQ(CreateTargetFolders(list, Options(true, false), reporter), (TApplyOutcome{1, 1}));
  EXPECT_EQ(reporter.reports, (Strings{chosen() + "/\r\r" + RefusalText(TClash::EmptyName)}));
  EXPECT_EQ(content("chosen/a.txt"), "a.txt");
  ExpectNothingOutsideChanged();
}

// Series templates "../#" and one that climbs to the sandbox's top.
TEST_F(ConfinedBatchTest, ASeriesTemplateCannotLeaveTheFolder) {
  for (const std::string pattern : {"../#", "../../../../../../../../../../tmp/x-#", "sub/../../#", "ok #"}) {
    SCOPED_TRACE(pattern);
    Listed({"a.txt", "b.txt"});
    std::vector<TSeriesRow> rows;
    const Strings names = ApplyTemplate(pattern, 1, test::Names(list));
    for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({list.At(i).CurrentName.str(), names[i], &test::EntryNamed(list, list.At(i).CurrentName.str())});
    reporter.reports.clear();
    const bool inside = pattern == "ok #";
    EXPECT_EQ(ApplySeries(rows, list, chosen(), reporter), (inside ? TApplyOutcome{2, 0} : TApplyOutcome{0, 2}));
    if (!inside) {
      EXPECT_EQ(reporter.reports.at(0), FileErrorText(chosen() + "a.txt", chosen() + names[0], RefusalText(TClash::Slash)));
      EXPECT_EQ(test::Names(list), (Strings{"a.txt", "b.txt"}));
      EXPECT_EQ(content("chosen/a.txt"), "a.txt");
    }
    ExpectNothingOutsideChanged();
    fs::remove_all(chosen());
    dir.mkdir("chosen");
  }
}

}  // namespace
}  // namespace velkaro
