#include "kit/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "kit/LargePages.h"

namespace velkaro {
namespace {

bool OnLargePage(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % kLargePageBytes == 0; }

// Small arrays stay on small pages, large ones start on a large page; a
// refill with fewer elements keeps the memory, one with more takes new.
TEST(LargeArray, AlignsLargeArraysAndKeepsTheirMemory) {
  struct Case {
    std::size_t n;
    bool large;
  };
  for (const Case& c : {Case{1, false}, Case{kLargePageBytes / 8 - 1, false}, Case{kLargePageBytes / 8, true},
                        Case{3 * kLargePageBytes / 8 + 5, true}}) {
    SCOPED_TRACE(c.n);
    TLargeArray<std::uint64_t> array;
    array.Assign(c.n, 7);
    ASSERT_EQ(array.size(), c.n);
    EXPECT_EQ(array[0], 7u);
    EXPECT_EQ(array[c.n - 1], 7u);
    if (c.large) {
      EXPECT_TRUE(OnLargePage(array.data()));
    }
    std::uint64_t* const before = array.data();
    array.Assign(c.n / 2 + 1, 3);
    EXPECT_EQ(array.data(), before);
    EXPECT_EQ(array[c.n / 2], 3u);
    array.Resize(c.n);  // within what it had
    EXPECT_EQ(array.data(), before);

    TLargeArray<std::uint64_t> other;
    other.Assign(2, 9);
    array.Swap(other);
    EXPECT_EQ(array.size(), 2u);
    EXPECT_EQ(array[1], 9u);
    EXPECT_EQ(other.data(), before);
  }
}

TEST(LargePages, BlocksAreWholeLargePagesOnALargePage) {
  struct Case {
    std::size_t bytes, whole;
  };
  for (const Case& c : {Case{1, kLargePageBytes}, Case{kLargePageBytes, kLargePageBytes},
                        Case{kLargePageBytes + 1, 2 * kLargePageBytes}}) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(WholeLargePages(c.bytes), c.whole);
    char* block = static_cast<char*>(MapLargeBlock(c.bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(OnLargePage(block));
    std::memset(block, 'x', c.whole);  // every byte of the rounded size is ours
    EXPECT_EQ(block[c.whole - 1], 'x');
    UnmapLargeBlock(block, c.bytes);
  }
  // Advice over a range without a whole large page in it is harmless.
  char small[64] = {};
  AdviseLargePages(small, sizeof small);
  EXPECT_EQ(small[0], 0);
}

}  // namespace
}  // namespace velkaro
