#include "kit/WordBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace velkaro {
namespace {

// The lowest flag names the first byte that matches, wherever it is, and a
// word without one has no flag; bytes with the high bit set (UTF-8) match
// only themselves.
TEST(WordBytes, FlagTheFirstMatchingByteExactly) {
  const std::string base = "abc\xC3\xA4xyz";
  for (std::size_t at = 0; at <= 8; ++at) {
    std::string zeros = base, slashes = base;
    if (at < 8) {
      zeros[at] = '\0';
      slashes[at] = '/';
      // A second match above the first must not move the lowest flag.
      if (at + 2 < 8) zeros[at + 2] = '\0', slashes[at + 2] = '/';
    }
    const std::uint64_t zero = word_bytes::ZeroFlags(word_bytes::Load8(zeros.data()));
    const std::uint64_t slash = word_bytes::ByteFlags(word_bytes::Load8(slashes.data()), '/');
    if (at == 8) {
      EXPECT_EQ(zero, 0u);
      EXPECT_EQ(slash, 0u);
      continue;
    }
    if constexpr (std::endian::native == std::endian::little) {
      EXPECT_EQ(std::size_t(std::countr_zero(zero)) / 8, at);
      EXPECT_EQ(std::size_t(std::countr_zero(slash)) / 8, at);
    } else {
      EXPECT_NE(zero, 0u);
      EXPECT_NE(slash, 0u);
    }
  }
  EXPECT_NE(word_bytes::ByteFlags(word_bytes::Load8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"), '\xA4'), 0u);
  EXPECT_EQ(word_bytes::ByteFlags(word_bytes::Load8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"), '$'), 0u);
}

}  // namespace
}  // namespace velkaro
