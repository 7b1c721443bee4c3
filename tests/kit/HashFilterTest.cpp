/*
 * Fills a filter with mixed consecutive numbers, then checks that it finds each one and seldom
 * reports numbers beyond them.
 */
#include "kit/HashFilter.h"

#include <gtest/gtest.h>

#include "kit/NameHash.h"

namespace velkaro {
namespace {

// Never "no" for a hash added; "perhaps" for about one in a hundred others.
TEST(HashFilter, HoldsWhatWasAddedAndRarelyMore) {
  for (const std::size_t added : {0, 1, 1000, 100'000}) {
    SCOPED_TRACE(added);
    THashFilter filter;
    filter.Reset(added);
    for (std::uint64_t i = 0; i < added; ++i) filter.Add(MixBits(i));
    for (std::uint64_t i = 0; i < added; ++i) ASSERT_TRUE(filter.MayHold(MixBits(i))) << i;
    std::size_t others = 0;
    // Counting starts at added, so none of these numbers went in. The limit of 3000 in 100,000
    // allows 3 %, leaving room above the expected one in a hundred.
    for (std::uint64_t i = added; i < added + 100'000; ++i) others += filter.MayHold(MixBits(i));
    EXPECT_LT(others, 3000u) << "of 100,000 hashes never added";
  }
}

TEST(HashFilter, PutTellsWhetherTheHashMayHaveComeBefore) {
  THashFilter filter;
  filter.Reset(100);
  EXPECT_FALSE(filter.Put(MixBits(1)));
  EXPECT_TRUE(filter.Put(MixBits(1)));
  EXPECT_TRUE(filter.MayHold(MixBits(1)));
  filter.Reset(100);
  EXPECT_FALSE(filter.MayHold(MixBits(1))) << "a reset filter is empty";
}

}  // namespace
}  // namespace velkaro
