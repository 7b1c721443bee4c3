#pragma once
// The one hash of our tables: NameHash for names and other byte strings,
// MixBits for numbers. A preview of 100,000 rows hashes each name once or
// twice, and file names are short: a multiplication per 8-byte word costs a
// fraction of a general byte hash. Both halves of a hash are used (the low
// bits pick a slot, the top bits make a tag), so each is mixed over the whole
// word.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kit/WordBytes.h"

namespace velkaro {

namespace name_hash {

using word_bytes::Load8;

inline std::uint64_t Load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

inline constexpr std::uint64_t kA = 0x9e3779b97f4a7c15ull, kB = 0xd6e8feb86659fd93ull;

// Spreads every bit over the whole word: the words before are only
// multiplied in, which moves differences upwards alone.
inline std::uint64_t Finish(std::uint64_t h) {
  h ^= h >> 32;
  h *= kB;
  h ^= h >> 29;
  return h;
}

// Whether any byte of the word is `byte` or a NUL.
inline bool HoldsByte(std::uint64_t word, char byte) {
  return (word_bytes::ByteFlags(word, std::uint8_t(byte)) | word_bytes::ZeroFlags(word)) != 0;
}

// The hash, and whether the name holds `byte` or a NUL, in one pass: every
// byte of the name is in one of the words hashed (the last word overlaps the
// one before).
[[gnu::always_inline]] inline std::uint64_t HashFinding(std::string_view name, char byte, bool& found) {
  const char* p = name.data();
  const std::size_t n = name.size();
  std::uint64_t h = (n + 1) * kA;
  bool any = false;
  if (n > 8 && n <= 16) [[likely]] {  // most names: two words, no loop
    const std::uint64_t w0 = Load8(p), w1 = Load8(p + n - 8);
    any = HoldsByte(w0, byte) | HoldsByte(w1, byte);
    h = (((h ^ w0) * kA) ^ w1) * kB;
  } else if (n >= 8) {
    std::size_t i = 0;
    for (; i + 8 < n; i += 8) {
      const std::uint64_t w = Load8(p + i);
      any |= HoldsByte(w, byte);
      h = (h ^ w) * kA;
    }
    const std::uint64_t w = Load8(p + n - 8);
    any |= HoldsByte(w, byte);
    h = (h ^ w) * kB;
  } else if (n >= 4) {
    const std::uint64_t w = Load4(p) << 32 | Load4(p + n - 4);
    any = HoldsByte(w, byte);
    h = (h ^ w) * kB;
  } else if (n > 0) {
    any = p[0] == byte || p[n >> 1] == byte || p[n - 1] == byte || p[0] == 0 || p[n >> 1] == 0 || p[n - 1] == 0;
    h = (h ^ (std::uint64_t(std::uint8_t(p[0])) << 16 | std::uint64_t(std::uint8_t(p[n >> 1])) << 8 |
              std::uint8_t(p[n - 1]))) *
        kB;
  }
  found = any;
  return Finish(h);
}

}  // namespace name_hash

[[gnu::always_inline]] inline std::uint64_t NameHash(std::string_view name) {
  bool found;
  return name_hash::HashFinding(name, '\0', found);
}

// The same hash, and whether the name holds `byte` or a NUL, in one pass.
[[gnu::always_inline]] inline std::uint64_t NameHash(std::string_view name, char byte, bool& found) {
  return name_hash::HashFinding(name, byte, found);
}

// The hash of the path sub + "/" + name without making it, from the two
// parts' NameHash; the marks split every path at its last delimiter, so each
// path has one pair of parts. A name of the folder itself (sub empty) keeps
// its NameHash.
inline std::uint64_t PathHash(std::uint64_t subHash, std::uint64_t nameHash) {
  return name_hash::Finish((subHash * name_hash::kA) ^ nameHash ^ 0x2f);
}
inline std::uint64_t PathHash(std::string_view sub, std::string_view name) {
  return sub.empty() ? NameHash(name) : PathHash(NameHash(sub), NameHash(name));
}

// A number spread over the whole word (the finaliser of splitmix64), so that
// nearby numbers land far apart.
constexpr std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace velkaro
