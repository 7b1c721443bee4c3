#pragma once
// The one hash table of our fast paths: open addressing with linear probing
// over one flat array of slots, the slot found by a hash's low bits. A slot
// holds what its user keeps (a key, an offset into bytes kept elsewhere, a
// tag of the hash), so one lookup touches one cache line and a table of a
// million names costs no allocation per name. Node-based maps cost one or two
// allocations per key and a pointer chase per lookup.
//
// Slot is plain data whose value-initialised state is an empty slot and whose
// Used() tells a filled one. The caller compares keys (`same`) and, for a
// table that grows, says what hash a filled slot was put in by (`hashOf`).
#include <cstddef>
#include <cstdint>

#include "kit/LargeArray.h"
#include "kit/PowerOfTwo.h"

namespace velkaro {

template <typename Slot, unsigned kMostFilledPercent = 50>
class TFlatTable {
  static_assert(kMostFilledPercent > 0 && kMostFilledPercent < 100);

 public:
  TFlatTable() { Reset(0); }
  TFlatTable(const TFlatTable&) = delete;
  TFlatTable& operator=(const TFlatTable&) = delete;

  // Empty, with room for `keys` keys before it would grow.
  void Reset(std::size_t keys) {
    const std::size_t size = SlotsFor(keys);
    slots_.Assign(size, Slot{});
    mask_ = size - 1;
    count_ = 0;
  }
  // Room for `keys` keys, the ones there kept.
  template <typename HashOf>
  void Reserve(std::size_t keys, HashOf&& hashOf) {
    if (SlotsFor(keys) > slots_.size()) rehash(SlotsFor(keys), hashOf);
  }
  std::size_t Count() const { return count_; }

  // The filled slot on the hash's probe path that `same` accepts, or nullptr.
  template <typename Same>
  [[gnu::always_inline]] const Slot* Find(std::uint64_t hash, Same&& same) const {
    for (std::size_t i = hash & mask_; slots_[i].Used(); i = (i + 1) & mask_)
      if (same(slots_[i])) return &slots_[i];
    return nullptr;
  }
  template <typename Same>
  [[gnu::always_inline]] Slot* Find(std::uint64_t hash, Same&& same) {
    return const_cast<Slot*>(static_cast<const TFlatTable&>(*this).Find(hash, same));
  }
  // The slot `same` accepts, or else (added) the empty slot the key goes in,
  // which the caller fills before anything else is asked of the table.
  template <typename Same, typename HashOf>
  Slot& FindOrAdd(std::uint64_t hash, Same&& same, HashOf&& hashOf, bool& added) {
    if (full()) rehash(2 * slots_.size(), hashOf);
    std::size_t i = hash & mask_;
    for (; slots_[i].Used(); i = (i + 1) & mask_) {
      if (same(slots_[i])) {
        added = false;
        return slots_[i];
      }
    }
    added = true;
    ++count_;
    return slots_[i];
  }
  // The empty slot for a key known not to be there yet, to be filled by the
  // caller; for a table reset to its final size (no hashOf, no growth).
  Slot& Add(std::uint64_t hash) {
    std::size_t i = hash & mask_;
    while (slots_[i].Used()) i = (i + 1) & mask_;
    ++count_;
    return slots_[i];
  }
  // The same for a table that grows.
  template <typename HashOf>
  Slot& Add(std::uint64_t hash, HashOf&& hashOf) {
    if (full()) rehash(2 * slots_.size(), hashOf);
    return Add(hash);
  }
  // Asks the memory for the slot where the hash's probe path begins.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

 private:
  static std::size_t SlotsFor(std::size_t keys) {
    return PowerOfTwoAtLeast(keys * 100 / kMostFilledPercent + 1, 16);
  }
  bool full() const { return (count_ + 1) * 100 > slots_.size() * kMostFilledPercent; }
  template <typename HashOf>
  void rehash(std::size_t size, HashOf& hashOf) {
    TLargeArray<Slot> old;
    old.Swap(slots_);
    slots_.Assign(size, Slot{});
    mask_ = size - 1;
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (!old[i].Used()) continue;
      std::size_t at = hashOf(old[i]) & mask_;
      while (slots_[at].Used()) at = (at + 1) & mask_;
      slots_[at] = old[i];
    }
  }

  TLargeArray<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace velkaro
