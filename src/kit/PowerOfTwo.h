#pragma once
// Tables that find a slot by a hash's low bits need a power-of-two size.
#include <algorithm>
#include <bit>
#include <cstddef>

namespace velkaro {

// The least power of two that is at least n and at least least.
constexpr std::size_t PowerOfTwoAtLeast(std::size_t n, std::size_t least = 1) {
  return std::bit_ceil(std::max(n, least));
}

}  // namespace velkaro
