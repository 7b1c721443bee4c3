#pragma once
// A set of NameHash values that may say "perhaps" for a hash never added but
// never "no" for one that was: two bits of one 64-bit word per hash, which
// lets about one new name in a hundred through. Asked before a table of
// names, since it is an eighth of the table's size and stays in the nearer
// caches, and nearly every name asked about is new.
#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/LargeArray.h"
#include "kit/PowerOfTwo.h"

namespace velkaro {

class THashFilter {
 public:
  THashFilter() { Reset(0); }

  // Empty, with room for about `hashes` hashes at 16 to 32 bits each.
  void Reset(std::size_t hashes) {
    const std::size_t words = PowerOfTwoAtLeast((hashes + 3) / 4);
    words_.Assign(words, 0);
    mask_ = words - 1;
  }
  bool MayHold(std::uint64_t hash) const {
    const std::uint64_t bits = BitsOf(hash);
    return (words_[WordOf(hash)] & bits) == bits;
  }
  void Add(std::uint64_t hash) { words_[WordOf(hash)] |= BitsOf(hash); }
  // Adds the hash; true when it may have been added before.
  bool Put(std::uint64_t hash) {
    std::uint64_t& word = words_[WordOf(hash)];
    const std::uint64_t bits = BitsOf(hash);
    const bool before = (word & bits) == bits;
    word |= bits;
    return before;
  }
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&words_[WordOf(hash)]); }

 private:
  // Bits the tables' slots (the low ones) and tags (the top 16) do not use,
  // as far as a table of a million names goes.
  std::size_t WordOf(std::uint64_t hash) const { return (hash >> 22) & mask_; }
  static std::uint64_t BitsOf(std::uint64_t hash) { return kBit[(hash >> 38) & 63] | kBit[(hash >> 44) & 63]; }
  // A shift by a count known only at run time takes several instructions
  // without newer instruction sets; the filter asks for two per name.
  static constexpr auto kBit = [] {
    std::array<std::uint64_t, 64> bits{};
    for (std::size_t i = 0; i < 64; ++i) bits[i] = std::uint64_t(1) << i;
    return bits;
  }();

  TLargeArray<std::uint64_t> words_;
  std::size_t mask_ = 0;
};

}  // namespace velkaro
