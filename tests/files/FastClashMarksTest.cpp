// The fast path of the clash marks against the rules it stands in for, over
// randomized folders and previews: every mark must be the rules' own.
#include "files/FastClashMarks.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "EntryListTestSupport.h"
#include "files/ClashFolder.h"
#include "files/ClashRules.h"
#include "platform/FolderIndex.h"
#include "platform/FolderSnapshot.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

// Names the rows take, drawn so that targets meet each other, the folder's
// names and its subfolders often.
const std::vector<std::string> kSources = {"a", "b", "c", "d", "e", "f", "g", "h", "s", "t", "u", "n1", "n2"};
const std::vector<std::string> kNewNames = {"n1", "n2", "n3", "n4", "n5", "n6", "x",  "y",  "",
                                            ".",  "..", "p/q", std::string(300, 'l'), std::string("z\0z", 3)};
const std::vector<std::string> kSubfolders = {"",   "s/",  "s",   "t/",   "l/",  "new/", "s//",
                                              "./", "s/v/", "/",  "../o/", "d/",  "r/"};

// A folder of files, a subfolder s holding n1, a file t, a link l to a
// folder, and the rows' sources; each seed leaves some of them out.
std::vector<std::string> MakeFolder(const test::TempDir& dir, std::mt19937& random) {
  std::vector<std::string> sources;
  for (const std::string& name : kSources) {
    if (name == "s" || name == "u" || random() % 4 == 0) continue;
    dir.write(name);
    sources.push_back(name);
  }
  dir.mkdir("s");
  dir.write("s/n1");
  dir.mkdir("r");
  dir.mkdir("o");
  if (random() % 2 == 0) {
    EXPECT_EQ(::symlink("o", dir.file("l").c_str()), 0);
  }
  return sources;
}

// One random preview: each row checked or not, into a subfolder spelled in
// one of many ways, under a new name; now and then a name of F itself, which
// the fast path leaves to the rules.
void PlanPreview(TEntryList& list, const std::string& f, bool namesOfF, std::mt19937& random) {
  list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
    for (TNameEntry* entry : entries) {
      entry->Checked = random() % 8 != 0;
      entry->TargetFolder = f + kSubfolders[random() % kSubfolders.size()];
      const std::size_t pick = random() % (kNewNames.size() + 2);
      if (pick < kNewNames.size()) {
        entry->NewName = kNewNames[pick];
      } else if (pick == kNewNames.size()) {
        entry->NewName = entry->CurrentName.str();
      } else {
        entry->NewName = namesOfF ? kSources[random() % kSources.size()] : "new" + std::to_string(random() % 40);
      }
    }
  });
}

TEST(FastClashMarksTest, GivesTheRulesMarksOverRandomFolders) {
  constexpr int kSeeds = 150;
  constexpr int kPreviews = 8;
  int fastRuns = 0, ruleRuns = 0;
  for (int seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    test::TempDir dir;
    const std::string f = dir.path() + "/";
    TEntryList list;
    list.Assign(f, MakeFolder(dir, random));
    TFolderIndex names;
    names.Refresh(f);
    const TClashFolder folder(f, names);
    const std::size_t nameMax = NameMax(f);
    TFastMarkTables tables;
    for (int preview = 0; preview < kPreviews; ++preview) {
      const bool into = random() % 2 == 0;
      PlanPreview(list, f, random() % 4 == 0, random);
      list.SetClashMarks([&](std::span<TNameEntry* const> entries) {
        std::deque<std::string> built;
        std::vector<TRuleRow> rows;
        for (const TNameEntry* entry : entries) {
          if (!entry->Checked) continue;
          const TTargetRead read = ReadEntryTarget(*entry, f, into, nameMax, built);
          rows.push_back({entry->CurrentName, read.Key, read.Own});
        }
        const TClashAnalysis expected = ApplyClashRules(rows, folder, into);
        const std::optional<std::size_t> clashes = FastClashMarks(entries, f, into, nameMax, folder, tables);
        if (!clashes) {
          // Left to the rules only for a target that is a name of F.
          bool nameOfF = false;
          for (const TRuleRow& row : rows)
            nameOfF = nameOfF || (row.Own == TClash::None && row.Target.Sub.empty() && names.Contains(row.Target.Name));
          EXPECT_TRUE(nameOfF);
          ++ruleRuns;
          return;
        }
        ++fastRuns;
        std::vector<TClash> marks;
        for (const TNameEntry* entry : entries) {
          if (entry->Checked) {
            marks.push_back(entry->Clash);
          } else {
            EXPECT_EQ(entry->Clash, TClash::None);
          }
        }
        EXPECT_EQ(*clashes, CountClashes(marks));
        // The rules' last step runs over the fast path's marks as well.
        if (into) FreeSubfoldersLeftBefore(rows, marks, folder);
        EXPECT_EQ(marks, expected.Marks);
      });
    }
  }
  // Both ways are taken often enough for the comparison to mean something.
  EXPECT_GT(fastRuns, kSeeds * kPreviews / 2);
  EXPECT_GT(ruleRuns, 0);
}

}  // namespace
}  // namespace velkaro
