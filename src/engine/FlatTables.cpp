/*
 * Hands out dense ids for strings and keeps links between numbers, both in power-of-two tables
 * probed slot by slot from a mixed hash. Growth happens before an insert would leave a table more
 * than half full, so a probe always meets an empty slot and ends. Nothing is ever removed, which
 * is why an empty slot proves a key absent.
 */
#include "engine/FlatTables.h"

#include <functional>

namespace velkaro {
namespace {

// The mask keeps only low bits, so the right shifts bring the high bits down to where they count.
uint64_t Mix(uint64_t x) {
  // The finaliser of splitmix64: spreads nearby numbers over the whole table.
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

uint64_t TStringIds::HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// An empty table has no slot to ask for. If the table grows before Intern, only the hint is
// wasted.
void TStringIds::Prefetch(uint64_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[Mix(hash) & (slots_.size() - 1)]);
}

uint32_t TStringIds::Intern(std::string_view key, uint64_t hash, bool& added) {
  // This comes before the mask and the slot reference, since growing changes both. With 64 slots,
  // the 33rd key doubles the table.
  if (2 * (records_.size() + 1) > slots_.size()) Grow();
  const auto tag = static_cast<uint32_t>(hash >> 32);
  const size_t mask = slots_.size() - 1;
  for (size_t i = Mix(hash) & mask;; i = (i + 1) & mask) {
    TSlot& slot = slots_[i];
    if (slot.record == 0) {
      // Records hold an offset into the arena, not a pointer, because appending may move its
      // bytes.
      records_.push_back({hash, arena_.size(), key.size()});
      arena_.append(key);
      slot = {static_cast<uint32_t>(records_.size()), tag};
      added = true;
      return slot.record - 1;
    }
    if (slot.tag == tag && KeyOf(records_[slot.record - 1]) == key) {
      added = false;
      return slot.record - 1;
    }
  }
}

namespace {

// The table size that holds keys at most half full: a power of two.
size_t SlotsFor(size_t keys) {
  // 31 keys fit in 64 slots; 32 keys need 2 * 33 = 66 and so get 128.
  size_t slots = 64;
  while (slots < 2 * (keys + 1)) slots *= 2;
  return slots;
}

}  // namespace

void TStringIds::Reserve(size_t keys) {
  records_.reserve(keys);
  if (SlotsFor(keys) > slots_.size()) Grow(SlotsFor(keys));
}

void TStringIds::Grow() { Grow(slots_.empty() ? 64 : slots_.size() * 2); }

void TStringIds::Grow(size_t slots) {
  slots_.assign(slots, TSlot{});
  const size_t mask = slots_.size() - 1;
  // Ids are record positions, so rehashing the stored hashes leaves them unchanged and never reads
  // the strings.
  for (size_t r = 0; r < records_.size(); ++r) {
    size_t i = Mix(records_[r].hash) & mask;
    while (slots_[i].record != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<uint32_t>(r + 1), static_cast<uint32_t>(records_[r].hash >> 32)};
  }
}

size_t TNumberLinks::SlotOf(uint32_t group, uint64_t n) const {
  // n is multiplied before the group is added; a plain sum would send group 1, number 1 and group
  // 0, number 2 to the same slot.
  return Mix(n * 0x9E3779B97F4A7C15ull + group) & (slots_.size() - 1);
}

// The pointer leads into the table and is good only until the next growth.
uint64_t* TNumberLinks::Find(uint32_t group, uint64_t n) {
  const size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(group, n);; i = (i + 1) & mask) {
    TSlot& s = slots_[i];
    if (s.n == 0) return nullptr;
    if (s.n == n && s.group == group) return &s.next;
  }
}

void TNumberLinks::Set(uint32_t group, uint64_t n, uint64_t next) {
  if (uint64_t* link = Find(group, n)) {
    *link = next;
    return;
  }
  Insert(group, n, next);
}

void TNumberLinks::Insert(uint32_t group, uint64_t n, uint64_t next) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = SlotOf(group, n);
  while (slots_[i].n != 0) i = (i + 1) & mask;
  slots_[i] = {n, next, group};
  ++used_;
}

void TNumberLinks::Reserve(size_t numbers) {
  if (SlotsFor(numbers) > slots_.size()) Grow(SlotsFor(numbers));
}

void TNumberLinks::Grow() { Grow(slots_.size() * 2); }

void TNumberLinks::Grow(size_t slots) {
  std::vector<TSlot> old(slots);
  // The swap comes first because SlotOf takes its mask from the new size.
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const TSlot& s : old) {
    if (s.n == 0) continue;
    size_t i = SlotOf(s.group, s.n);
    while (slots_[i].n != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace velkaro
