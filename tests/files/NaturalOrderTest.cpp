// "natürliche Reihenfolge": numbers in names by value, the rest as the list sorts.
#include "files/NaturalOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryListTestSupport.h"
#include "files/ClashMarks.h"
#include "files/NameOrder.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

int Sign(int c) { return (c > 0) - (c < 0); }

TEST(NaturalOrder, ComparesRunsOfDigitsByTheirValue) {
  struct {
    const char* a;
    const char* b;
    int sign;
  } const cases[] = {
      {"Foto 2", "Foto 10", -1},
      {"Foto 10", "Foto 9", 1},
      {"a2b10", "a2b9", 1},
      {"a10", "a10b", -1},
      {"x007", "x7", -1},  // the same value: decided as the list sorts today, '0' < '7'
      {"x7a", "x007b", -1},  // the same value, then what follows
      {"img99999999999999999999", "img100000000000000000000", -1},  // beyond any integer type
      {"foto 2", "FOTO 10", -1},  // a-z fold as in the list's own order
      {"Bild", "bild", Sign(CompareNames("Bild", "bild"))},
      {"10", "9a", 1},
      {"", "0", -1},
      {"a", "a", 0},
      {"Über 2", "Über 10", -1},
      {"Über", "Zebra", 1},  // umlauts after every ASCII character, as without it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareNamesNatural(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareNamesNatural(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
  }
}

TEST(NaturalOrder, TheListSortsByItWhenItIsOnAndAsBeforeWhenOff) {
  TEntryList list;
  list.Assign("/Bilder", {"Foto 10.jpg", "Foto 2.jpg", "Foto 1.jpg", "foto 3.jpg"});
  EXPECT_EQ(test::Names(list), (std::vector<std::string>{"Foto 1.jpg", "Foto 10.jpg", "Foto 2.jpg", "foto 3.jpg"}));
  list.SetNaturalOrder(true);
  EXPECT_EQ(test::Names(list), (std::vector<std::string>{"Foto 1.jpg", "Foto 2.jpg", "foto 3.jpg", "Foto 10.jpg"}));
  list.SortByColumn(0);  // the same column again: descending
  EXPECT_EQ(test::Names(list), (std::vector<std::string>{"Foto 10.jpg", "foto 3.jpg", "Foto 2.jpg", "Foto 1.jpg"}));
  list.SortByColumn(0);
  // A new listing keeps the order.
  list.Assign("/Bilder", {"b 20", "b 3", "a 100"});
  EXPECT_EQ(test::Names(list), (std::vector<std::string>{"a 100", "b 3", "b 20"}));
  list.SetNaturalOrder(false);
  EXPECT_EQ(test::Names(list), (std::vector<std::string>{"a 100", "b 20", "b 3"}));
}

TEST(NaturalOrder, TheNumbersOfASeriesFollowIt) {
  TEntryList list;
  list.SetNaturalOrder(true);
  list.Assign("/Bilder", {"scan 10.png", "scan 9.png"});
  list.CheckAll();
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = set.AutoNum = true;
  set.KillChar = "0123456789";
  list.BuildPreview(set, list.FFolder(), TMemoryFileLookup{});
  EXPECT_EQ(list.At(0).CurrentName, "scan 9.png");
  EXPECT_EQ(list.At(0).NewName.view(), "scan 001.png");
  EXPECT_EQ(list.At(1).NewName.view(), "scan 002.png");
}

// Not the order, but the list's rules beside the Set: they reach every
// preview, and a slash one of them makes is a name the marks refuse.
TEST(EntryListMoreRules, EveryPreviewAppliesThemAndASlashIsMarked) {
  test::TempDir dir;
  dir.write("a-b.txt", "x");
  dir.write("c.txt", "y");
  TEntryList list;
  list.ScanFolder(dir.path());
  list.SetMoreRules({.Rows = {{"-", "/"}, {"(", ""}}});
  list.CheckAll();
  TRenameSet set;
  set.AutoVerzeichnis = false;
  set.Umbenennen = true;
  list.BuildPreview(set, dir.path());
  EXPECT_EQ(list.At(0).NewName.view(), "a/b.txt");
  EXPECT_EQ(list.FailedRows(), (std::vector<bool>{false, false}));
  EXPECT_EQ(MarkClashes(list, dir.path(), false), 1u);
  EXPECT_EQ(list.At(0).Clash, TClash::Slash);
  EXPECT_EQ(list.At(1).Clash, TClash::SameAsSource);  // c.txt keeps its name: no clash
}

}  // namespace
}  // namespace velkaro
