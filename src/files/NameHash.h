#pragma once
// The hash the clash marks' tables use for file names. A preview of 100,000
// rows hashes each name once or twice per run, and file names are short: a
// few multiplications over 8-byte words cost a fraction of a general byte
// hash. Both halves of the result are used (slot and tag), so the last step
// mixes the high bits into the low ones and back.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velkaro {

namespace name_hash {

__extension__ typedef unsigned __int128 TWide;

inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const TWide product = TWide(a) * b;
  return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

inline std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

inline std::uint64_t Load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

inline constexpr std::uint64_t kA = 0x9e3779b97f4a7c15ull, kB = 0xe7037ed1a0b428dbull, kC = 0x8ebc6af09c88c6e3ull;

}  // namespace name_hash

inline std::uint64_t NameHash(std::string_view name) {
  using namespace name_hash;
  const char* p = name.data();
  std::size_t n = name.size();
  std::uint64_t h = kA ^ (n * kB);
  if (n >= 8) {
    for (; n > 8; p += 8, n -= 8) h = Fold(h ^ Load8(p), kC);
    h = Fold(h ^ Load8(p + n - 8), kB);  // the last 8 bytes, overlapping the words before
  } else if (n >= 4) {
    h = Fold(h ^ (Load4(p) << 32 | Load4(p + n - 4)), kB);
  } else if (n > 0) {
    const std::uint64_t w = std::uint64_t(std::uint8_t(p[0])) << 16 | std::uint64_t(std::uint8_t(p[n >> 1])) << 8 |
                            std::uint8_t(p[n - 1]);
    h = Fold(h ^ w, kB);
  }
  return Fold(h, kA);
}

// The hash of the path sub + "/" + name without making it, from the two
// parts' NameHash; the marks split every path at its last delimiter, so each
// path has one pair of parts. A name of the folder itself (sub empty) keeps
// its NameHash.
inline std::uint64_t PathHash(std::uint64_t subHash, std::uint64_t nameHash) {
  return name_hash::Fold(subHash ^ name_hash::kC, nameHash ^ name_hash::kA);
}
inline std::uint64_t PathHash(std::string_view sub, std::string_view name) {
  return sub.empty() ? NameHash(name) : PathHash(NameHash(sub), NameHash(name));
}

}  // namespace velkaro
