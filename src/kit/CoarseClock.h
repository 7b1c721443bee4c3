#pragma once
// A monotonic clock in milliseconds for pacing that asks after every file:
// the coarse clock is a few milliseconds fine, plenty for steps of tens of
// milliseconds, and costs a fraction of the exact clock on every call.
#include <time.h>

#include <cstdint>

namespace velkaro {

inline std::int64_t CoarseMonotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace velkaro
