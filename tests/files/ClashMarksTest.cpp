// The clash marks: what a batch will do with each row, read before it runs.
#include "files/ClashMarks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "EntryListTestSupport.h"
#include "support/MadeRead.h"
#include "support/Settled.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using enum TClash;

struct MarkCase {
  const char* name;
  std::vector<std::string> files;     // on disk before; a trailing "/" makes a folder
  std::vector<std::pair<std::string, std::string>> moves;  // below the folder, list order
  std::vector<TClash> marks;
  bool intoSubfolder = false;  // the targets name a subfolder before the new name
};

class ClashMarksTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ClashMarksTest, MarksEachRowAsTheBatchWillFindIt) {
  test::TempDir dir;
  for (const std::string& f : GetParam().files) {
    if (const std::size_t arrow = f.find("->"); arrow != std::string::npos) {
      ASSERT_EQ(::symlink(f.substr(arrow + 2).c_str(), dir.file(f.substr(0, arrow)).c_str()), 0);
    } else if (f.back() == '/') {
      dir.mkdir(f.substr(0, f.size() - 1));
    } else {
      dir.write(f, f);
    }
  }
  const std::string folder = dir.path() + "/";
  std::vector<TPlannedMove> moves;
  for (const auto& [from, to] : GetParam().moves) moves.push_back({folder + from, folder + to});
  const TClashAnalysis analysis = AnalyseMoves(moves, folder, nullptr, GetParam().intoSubfolder);
  EXPECT_EQ(analysis.Marks, GetParam().marks);
  std::size_t clashes = 0;
  for (const TClash mark : GetParam().marks) clashes += IsClash(mark);
  EXPECT_EQ(analysis.ClashCount, clashes);
}

const std::string kLong(256, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, ClashMarksTest,
    ::testing::Values(
        MarkCase{"Free", {"a"}, {{"a", "x"}}, {None}},
        MarkCase{"TakenOutsideTheBatch", {"a", "b"}, {{"a", "b"}}, {Exists}},
        MarkCase{"TakenByAFolder", {"a", "d/"}, {{"a", "d"}}, {Exists}},
        MarkCase{"TakenByAHiddenFile", {"a", ".h"}, {{"a", ".h"}}, {Exists}},
        MarkCase{"ChainInListOrder", {"a", "b"}, {{"a", "b"}, {"b", "c"}}, {None, None}},
        MarkCase{"ChainAgainstListOrder", {"a", "b"}, {{"b", "c"}, {"a", "b"}}, {None, None}},
        MarkCase{"ChainEndingInATakenName", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}, {Exists, Exists}},
        MarkCase{"Swap", {"a", "b"}, {{"a", "b"}, {"b", "a"}}, {None, None}},
        MarkCase{"CycleOfThree", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {None, None, None}},
        MarkCase{"SecondRowWithTheSameTarget", {"a", "b"}, {{"a", "x"}, {"b", "x"}}, {None, Duplicate}},
        MarkCase{"DuplicateOfABlockedRow", {"a", "b", "c"}, {{"a", "b"}, {"c", "b"}}, {Exists, Duplicate}},
        MarkCase{"HolderThatIsADuplicateStays", {"a", "b", "x"},
                 {{"x", "y"}, {"b", "y"}, {"a", "b"}}, {None, Duplicate, Exists}},
        MarkCase{"SameAsSource", {"a"}, {{"a", "a"}}, {SameAsSource}},
        MarkCase{"HolderThatKeepsItsName", {"a", "b"}, {{"a", "b"}, {"b", "b"}}, {Exists, SameAsSource}},
        MarkCase{"DotDot", {"a"}, {{"a", ".."}}, {NotAName}},
        MarkCase{"Dot", {"a"}, {{"a", "."}}, {NotAName}},
        MarkCase{"DotInASubfolder", {"a", "s/"}, {{"a", "s/."}}, {NotAName}, true},
        MarkCase{"DotSubfolderIsNoFolderName", {"a", "b"}, {{"a", "./x"}, {"b", "x"}}, {NotAName, None}, true},
        MarkCase{"SlashInTheNewName", {"a", "x/"}, {{"a", "x/y"}}, {Slash}},
        MarkCase{"SlashFirstInTheNewName", {"a"}, {{"a", "/x"}}, {Slash}},
        MarkCase{"SlashInTheNewNameOfASubfolder", {"a"}, {{"a", "s/x/y"}}, {Slash}, true},
        MarkCase{"UpAndAway", {"a"}, {{"a", "../x"}}, {Slash}},
        MarkCase{"DotDotSubfolder", {"a"}, {{"a", "../a"}}, {NotAName}, true},
        MarkCase{"Empty", {"a"}, {{"a", ""}}, {EmptyName}},
        MarkCase{"EmptyInASubfolder", {"a"}, {{"a", "s/"}}, {EmptyName}, true},
        MarkCase{"TooLong", {"a"}, {{"a", kLong}}, {TooLong}},
        MarkCase{"TooLongSubfolder", {"a"}, {{"a", kLong + "/a"}}, {TooLong}, true},
        MarkCase{"IntoANewSubfolder", {"a"}, {{"a", "s/a"}}, {None}, true},
        MarkCase{"IntoASubfolderThatHoldsTheName", {"a", "s/", "s/a"}, {{"a", "s/a"}}, {Exists}, true},
        MarkCase{"IntoAnExistingSubfolder", {"a", "s/"}, {{"a", "s/a"}}, {None}, true},
        MarkCase{"IntoASubfolderThatIsAFile", {"a", "s"}, {{"a", "s/a"}}, {Exists}, true},
        MarkCase{"IntoASubfolderThatIsALink", {"a", "s->.."}, {{"a", "s/a"}}, {NotAllowed}, true},
        MarkCase{"IntoASubfolderThatIsALinkInside", {"a", "t/", "s->t"}, {{"a", "s/a"}}, {NotAllowed}, true},
        MarkCase{"OntoALink", {"a", "s->.."}, {{"a", "s"}}, {Exists}},
        MarkCase{"EmptyBaseIsTheFolderItself", {"a", "b"}, {{"a", "/x"}, {"b", "x"}}, {None, Duplicate}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClashMarksFolderTest, ATargetOutsideTheFolderIsNotAllowed) {
  test::TempDir dir;
  dir.mkdir("f");
  dir.write("f/a", "a");
  const std::string folder = dir.file("f/");
  const TClashAnalysis analysis =
      AnalyseMoves({{folder + "a", dir.file("elsewhere")}, {folder + "a", folder}}, folder);
  EXPECT_EQ(analysis.Marks, (std::vector<TClash>{NotAllowed, EmptyName}));
}

// A batch judges by the listing its sources come from only where the preview's
// marks would: while the folder's stamp is the one from just before that read,
// and had settled then. Here the listing holds a name the disk does not.
TEST(ClashMarksFolderTest, ABatchJudgesByItsListingOnlyWhileItMayBeKept) {
  test::TempDir dir;
  dir.write("a");
  const std::string folder = dir.path() + "/";
  const std::optional<TFolderStamp> now = StampOf(dir.path());  // just changed: not settled
  ASSERT_TRUE(now);
  const auto listing = [&](std::optional<TFolderStamp> stamp, bool settled) {
    if (stamp) stamp->OldEnough = settled;
    return test::MadeRead(folder, stamp, {"a", "ghost"});
  };
  TFolderStamp other = *now;
  other.ModifiedNsec += 1;
  struct Case {
    const char* what;
    std::shared_ptr<const TFolderSnapshot> listed;
    TClash mark;
  };
  for (const Case& c : {Case{"settled, as read", listing(now, true), Exists},
                        Case{"not settled", listing(now, false), None},
                        Case{"changed since", listing(other, true), None},
                        Case{"none", nullptr, None}}) {
    SCOPED_TRACE(c.what);
    const TClashAnalysis analysis = AnalyseMoves({{folder + "a", folder + "ghost"}}, folder, c.listed);
    EXPECT_EQ(analysis.Marks, (std::vector<TClash>{c.mark}));
  }
}

TEST(ClashMarksFolderTest, EveryMarkHasAGermanReasonButNone) {
  EXPECT_EQ(ClashReason(None), "");
  for (const TClash mark : {SameAsSource, Exists, Duplicate, NotAllowed, EmptyName, TooLong, Slash, NotAName}) {
    EXPECT_FALSE(ClashReason(mark).empty());
  }
  EXPECT_FALSE(IsClash(SameAsSource));
  EXPECT_TRUE(IsClash(Duplicate));
}

// The marks take the folder's names from the listing while the folder is as
// it was listed; a name that came after the listing must count all the same,
// whether the kept names came from the listing or not.
TEST(ClashMarksListTest, SeeANameThatCameAfterTheListing) {
  test::TempDir dir;
  dir.write("a");
  dir.write("b");
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));  // the listing may be kept
  TEntryList list;
  list.ScanFolder(dir.path());
  list.CheckAll();
  for (const auto& [from, to] : {std::pair{"a", "x"}, std::pair{"b", "y"}}) {
    TNameEntry& entry = test::EntryNamed(list, from);
    entry.NewName = to;
    entry.TargetFolder = dir.path() + "/";
  }
  TClashMarkState kept;
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &kept), 0u);
  dir.write("x");
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &kept), 1u);
  EXPECT_EQ(test::EntryNamed(list, "a").Clash, Exists);
  dir.write("y");
  TClashMarkState fresh;
  EXPECT_EQ(MarkClashes(list, dir.path(), false, &fresh), 2u);
  EXPECT_EQ(test::EntryNamed(list, "b").Clash, Exists);
}

// The marks of the list's checked rows are what AnalyseMoves finds for the
// same moves spelled out as full paths: the marks judge most targets on the
// list's own strings without a path, and that must never change a mark.
void ExpectMarksOfFullPaths(TEntryList& list, const std::string& folder, bool intoSubfolder, TClashMarkState* kept) {
  const TClashAnalysis expected =
      AnalyseMoves(MovesOfChecked(list, folder, intoSubfolder), folder, nullptr, intoSubfolder);
  EXPECT_EQ(MarkClashes(list, folder, intoSubfolder, kept), expected.ClashCount);
  std::vector<TClash> marks;
  for (const TNameEntry* entry : list.Entries()) {
    if (entry->Checked) marks.push_back(entry->Clash);
  }
  EXPECT_EQ(marks, expected.Marks);
}

struct RowPlan {
  const char* source;
  std::string targetFolder;  // after F
  std::string newName;
};

TEST(ClashMarksListTest, MarkEveryTargetSpellingAsItsFullPath) {
  test::TempDir dir;
  const std::string f = dir.path() + "/";
  for (const char* name : {"s/", "s/a", "t"}) {
    if (std::string(name).back() == '/') dir.mkdir(std::string(name, std::strlen(name) - 1));
    else dir.write(name);
  }
  const std::vector<RowPlan> rows = {
      {"r01", "s/", "a"},          // taken in an existing subfolder
      {"r02", "s", "b"},           // a folder without its closing delimiter
      {"r03", "", "c"},            // into F itself
      {"r04", "/", "c"},           // doubled delimiter: the same place as r03
      {"r05", "s//", "d"},         //
      {"r06", "./s/", "d"},        // "." names no place: the same as r05
      {"r07", "s/../", "e"},       // leaves F
      {"r08", std::string(256, 'n') + "/", "f"},
      {"r09", "s/u/", "g"},        // two levels
      {"r10", "t/", "h"},          // a subfolder that is a file
      {"r11", "", "r11"},          // its own name
      {"r12", "/", "r12"},         // its own name, spelled with a doubled delimiter
      {"r13", "s/", ""},           // no name
      {"r14", "s/", "."},          //
      {"r15", "s/", "x/y"},        // a delimiter in the new name
      {"r16", "", "r17"},          // the source of a later row
      {"r17", "", "r16"},          // swap
      {"r18", "../elsewhere/", "i"},
      {"r19", "s/", "g2"},
      {"r20", "s/", "g2"},         // duplicate
  };
  std::vector<std::string> names;
  for (const RowPlan& row : rows) names.push_back(dir.write(row.source).substr(f.size()));
  for (const bool into : {true, false}) {
    SCOPED_TRACE(into ? "into subfolders" : "in F");
    TEntryList list;
    list.Assign(f, names);
    list.CheckAll();
    for (const RowPlan& row : rows) {
      TNameEntry& entry = test::EntryNamed(list, row.source);
      entry.TargetFolder = row.targetFolder.starts_with("../") ? dir.path() + "/" + row.targetFolder.substr(3)
                                                                : f + row.targetFolder;
      entry.NewName = row.newName;
    }
    list.SetChecked(test::RowOf(list, "r19"), false);
    ExpectMarksOfFullPaths(list, f, into, nullptr);
  }
}

// Listed and settled, the folder's names are the listing's and the sources are
// looked up only once a target is found on disk; a second run over other
// targets starts on empty tables.
TEST(ClashMarksListTest, ARunOverTheListingsNamesMarksAsAFreshRead) {
  test::TempDir dir;
  for (const char* name : {"a", "b", "c", "d", "e", "taken"}) dir.write(name);
  dir.mkdir("sub");
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
  TEntryList list;
  list.ScanFolder(dir.path());
  list.CheckAll();
  const std::string f = dir.path() + "/";
  const auto plan = [&](std::vector<std::pair<std::string, std::string>> moves) {
    for (const auto& [from, to] : moves) {
      TNameEntry& entry = test::EntryNamed(list, from);
      entry.TargetFolder = f;
      entry.NewName = to;
    }
  };
  TClashMarkState kept;
  // The first target found on disk comes after rows already judged.
  plan({{"a", "x"}, {"b", "x"}, {"c", "e"}, {"d", "taken"}, {"e", "d"}, {"taken", "sub"}});
  ExpectMarksOfFullPaths(list, f, false, &kept);
  plan({{"a", "b"}, {"b", "a"}, {"c", "y"}, {"d", "y"}, {"e", "e"}, {"taken", "z"}});
  ExpectMarksOfFullPaths(list, f, false, &kept);
  plan({{"a", "x"}, {"b", "x2"}, {"c", "x3"}, {"d", "x4"}, {"e", "x5"}, {"taken", "x"}});
  ExpectMarksOfFullPaths(list, f, false, &kept);
}

// A preview that gives the rows new names is marked by the fast path. Many
// rows (blocks of them), duplicates far apart, rows with a mark of their own,
// unchecked rows and targets spelled oddly come out as the full paths' marks;
// so does a run whose first target on disk comes late, after most rows were
// marked.
TEST(ClashMarksListTest, ARunOfNewNamesMarksAsItsFullPaths) {
  test::TempDir dir;
  constexpr int kFiles = 500;
  for (int i = 0; i < kFiles; ++i) dir.write("f" + std::to_string(i));
  dir.mkdir("sub");
  dir.write("sub/taken");
  ASSERT_TRUE(test::WaitUntilSettled(dir.path()));
  TEntryList list;
  list.ScanFolder(dir.path());
  list.CheckAll();
  for (int i = 0; i < kFiles; i += 13) list.SetChecked(test::RowOf(list, "f" + std::to_string(i)), false);
  const std::string f = dir.path() + "/";
  const auto plan = [&](int takenAt) {
    for (int i = 0; i < kFiles; ++i) {
      TNameEntry& entry = test::EntryNamed(list, "f" + std::to_string(i));
      entry.TargetFolder = f;
      switch (i % 10) {
        case 0: entry.NewName = "n" + std::to_string(i % 70); break;  // each name about seven times
        case 1: entry.NewName = entry.CurrentName; break;
        case 2: entry.NewName = ""; break;
        case 3:
          entry.TargetFolder = f + "sub/";
          entry.NewName = i % 20 == 3 ? "taken" : "s" + std::to_string(i % 40);
          break;
        case 4:  // the place of a case 0 row, spelled another way
          entry.TargetFolder = f + "./";
          entry.NewName = "n" + std::to_string((i - 4) % 70);
          break;
        case 5: entry.NewName = "x/y" + std::to_string(i % 30); break;
        default: entry.NewName = "new" + std::to_string(i);
      }
    }
    // The list's last row (its names sort f0, f1, f10, ..., f99) takes the
    // target of a row far before it, and no other row comes after it.
    test::EntryNamed(list, "f99").NewName = "new19";
    if (takenAt >= 0) test::EntryNamed(list, "f" + std::to_string(takenAt)).NewName = "f0";
  };
  TClashMarkState kept;
  for (const bool into : {false, true}) {
    SCOPED_TRACE(into ? "into subfolders" : "in F");
    plan(-1);
    ExpectMarksOfFullPaths(list, f, into, &kept);
    plan(kFiles - 3);
    ExpectMarksOfFullPaths(list, f, into, &kept);
  }
}

}  // namespace
}  // namespace velkaro
