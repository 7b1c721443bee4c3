/*
 * Checks pairs of a size and a lower bound against the expected power of two.
 */
#include "kit/PowerOfTwo.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(PowerOfTwo, IsTheLeastOneAtLeastBothBounds) {
  struct Case {
    std::size_t n, least, expected;
  };
  // The larger bound decides: {5, 16} gives 16, while {17, 16} must go on to 32.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 1, 4}, Case{64, 1, 64},
                        Case{65, 1, 128}, Case{5, 16, 16}, Case{17, 16, 32}, Case{0, 64, 64},
                        Case{(std::size_t(1) << 40) + 1, 1, std::size_t(1) << 41}})
    EXPECT_EQ(PowerOfTwoAtLeast(c.n, c.least), c.expected) << c.n << ", " << c.least;
}

}  // namespace
}  // namespace velkaro
