#include "kit/CoarseClock.h"

#include <gtest/gtest.h>

#include <time.h>

namespace velkaro {
namespace {

std::int64_t ExactMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// The same clock as the exact one, a tick behind at most, and never going back.
TEST(CoarseClock, FollowsTheMonotonicClockWithinATick) {
  std::int64_t last = CoarseMonotonicMs();
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t coarse = CoarseMonotonicMs();
    const std::int64_t exact = ExactMs();
    ASSERT_GE(coarse, last);
    ASSERT_LE(coarse, exact);
    ASSERT_GT(coarse, exact - 100);
    last = coarse;
  }
}

}  // namespace
}  // namespace velkaro
