#pragma once
// Eight bytes of a name looked at as one word: file names are short, and a
// test per word costs less than a call to memchr or a byte-by-byte loop.
#include <cstdint>
#include <cstring>

namespace velkaro::word_bytes {

inline std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// The high bit of each byte of word that is zero. The lowest one set is
// exact; one above it may be a borrow's, so only "any" and "the first" count.
inline std::uint64_t ZeroFlags(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// The same for the bytes of word that are `byte`: those are the zero bytes of
// word ^ byte...byte.
inline std::uint64_t ByteFlags(std::uint64_t word, unsigned char byte) { return ZeroFlags(word ^ (kOnes * byte)); }

}  // namespace velkaro::word_bytes
