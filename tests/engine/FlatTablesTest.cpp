/*
 * Fills the two tables with thousands of keys, so that they have to grow, and then looks the keys
 * up again. The string table must give ids in order of first arrival and the same id on a second
 * call; the link table must keep equal numbers of different groups apart.
 */
#include "engine/FlatTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkaro {
namespace {

TEST(FlatTables, StringIdsAreDenseAndStableThroughGrowth) {
  // Keys that share prefixes, differ only in length, or hold NULs.
  std::vector<std::string> keys = {"", std::string(1, '\0'), std::string(2, '\0')};
  for (int i = 0; i < 5000; ++i) keys.push_back("k" + std::to_string(i));
  for (int i = 0; i < 100; ++i) keys.push_back(std::string(static_cast<size_t>(i) + 3, 'a'));
  TStringIds ids;
  bool added = false;
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(ids.Intern(keys[i], added), i) << keys[i];
    ASSERT_TRUE(added);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(ids.Intern(keys[i], added), i) << keys[i];
    ASSERT_FALSE(added);
  }
  EXPECT_EQ(ids.size(), keys.size());
}

TEST(FlatTables, NumberLinksKeepGroupsApartThroughGrowth) {
  TNumberLinks links;
  // The value carries both number and group, so a link found under the wrong group shows up:
  // number 5 is 50 in group 0 and 51 in group 1.
  for (uint32_t group = 0; group < 3; ++group)
    for (uint64_t n = 1; n <= 2000; ++n) links.Set(group, n, n * 10 + group);
  for (uint32_t group = 0; group < 3; ++group)
    for (uint64_t n = 1; n <= 2000; ++n) {
      const uint64_t* link = links.Find(group, n);
      ASSERT_NE(link, nullptr);
      ASSERT_EQ(*link, n * 10 + group);
    }
  EXPECT_EQ(links.Find(3, 1), nullptr);
  EXPECT_EQ(links.Find(0, 2001), nullptr);
  links.Set(1, 5, 99);
  EXPECT_EQ(*links.Find(1, 5), 99u);
  EXPECT_EQ(*links.Find(0, 5), 50u);
}

}  // namespace
}  // namespace velkaro
