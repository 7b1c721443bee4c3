#include "files/NameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "EntryListTestSupport.h"

namespace velkaro {
namespace {

TEST(CompareNames, FoldsOnlyAsciiLettersAndReturnsTheByteDifference) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},             // a-z fold to capitals
      {"a", "b", 'A' - 'B'},         // difference of the folded bytes
      {"_", "z", '_' - 'Z'},         // the underscore after the (folded) letters
      {"ä", "A", 0xC3 - 'A'},        // umlauts by their first UTF-8 byte, unfolded
      {"ä", "Ä", 0xA4 - 0x84},       // and never folded
      {"ab", "abc", -1},             // a prefix comes first, by the length difference
      {"abcd", "a", 3},
      {"", "", 0},
      {"1", "a", '1' - 'A'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareNames(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(EntryListOrder, AscendingNamesStandInTheDocumentedOrder) {
  const std::vector<std::string> expected = {"1.txt",  "a b.txt",  "a-b.txt",   "a.txt",  "ab.txt",
                                             "B.txt",  "c.txt",    "Zebra.txt", "_x.txt", "Äpfel.txt"};
  std::vector<std::string> shuffled = expected;
  std::mt19937 random(7);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    TEntryList list;
    list.Assign("/f", shuffled);
    EXPECT_EQ(test::Names(list), expected);
  }
}

TEST(EntryListOrder, AgreesWithCompareNamesOnLongSharedPrefixes) {
  // Names from a few bytes that fold, or sort around the letters (the bytes
  // next to a-z and A-Z, and bytes whose low seven bits are a letter), sharing
  // long prefixes so that many pairs differ only after the eighth or the
  // sixteenth byte.
  const std::string alphabet[] = {"a", "A", "b", "z", "Z", "_", "0", " ", "`", "{", "@", "[", "\x7F",
                                  "\xE1", "\xFA", "\x80", "\xC3\x84", "IMG_0000"};
  std::mt19937 random(11);
  std::vector<std::string> names;
  std::set<std::string> seen;
  while (names.size() < 3000) {  // past the size where the sort stops only comparing
    std::string name;
    const int parts = static_cast<int>(random() % 7);
    for (int i = 0; i < parts; ++i) name += alphabet[random() % std::size(alphabet)];
    if (seen.insert(name).second) names.push_back(name);
  }
  for (const bool ascending : {true, false}) {
    TEntryList list;
    list.Assign("/f", names);
    if (!ascending) list.SortByColumn(0);
    for (std::size_t i = 1; i < list.Count(); ++i) {
      ASSERT_LE(list.CompareEntries(list.At(i - 1), list.At(i)), 0)
          << '"' << list.At(i - 1).CurrentName << "\" before \"" << list.At(i).CurrentName << '"';
    }
  }
}

}  // namespace
}  // namespace velkaro
