/*
 * Gives byte strings dense ids and stores the links between taken numbers, both in hash tables of
 * small slots. A string's slot holds just a record number and a hash tag; its bytes lie in the
 * arena, its full hash in the record.
 */
#include "engine/FlatTables.h"

#include "kit/NameHash.h"

namespace velkaro {

uint64_t TStringIds::HashOf(std::string_view key) { return NameHash(key); }

uint32_t TStringIds::Intern(std::string_view key, uint64_t hash, bool& added) {
  const auto tag = static_cast<uint32_t>(hash >> 32);
  TSlot& slot = slots_.FindOrAdd(
      hash, [&](const TSlot& s) { return s.tag == tag && KeyOf(records_[s.record - 1]) == key; },
      [this](const TSlot& s) { return hashOf(s); }, added);
  if (added) {
    // The offset is the arena's size before the append, so the record has to come first.
    records_.push_back({hash, arena_.size(), key.size()});
    arena_.append(key);
    // Index + 1, as 0 marks an empty slot: the first key stores 1 and gets id 0.
    slot = {static_cast<uint32_t>(records_.size()), tag};
  }
  return slot.record - 1;
}

void TStringIds::Reserve(size_t keys) {
  records_.reserve(keys);
  slots_.Reserve(keys, [this](const TSlot& s) { return hashOf(s); });
}

uint64_t TNumberLinks::HashOf(uint32_t group, uint64_t n) { return MixBits(n * 0x9E3779B97F4A7C15ull + group); }

uint64_t* TNumberLinks::Find(uint32_t group, uint64_t n) {
  TSlot* slot = slots_.Find(HashOf(group, n), [&](const TSlot& s) { return s.n == n && s.group == group; });
  return slot ? &slot->next : nullptr;
}

void TNumberLinks::Set(uint32_t group, uint64_t n, uint64_t next) {
  bool added = false;
  TSlot& slot = slots_.FindOrAdd(
      HashOf(group, n), [&](const TSlot& s) { return s.n == n && s.group == group; }, HashOfSlot, added);
  slot = {n, next, group};
}

// Passes no equality test, so a number already present would go unnoticed.
void TNumberLinks::Insert(uint32_t group, uint64_t n, uint64_t next) {
  slots_.Add(HashOf(group, n), HashOfSlot) = {n, next, group};
}

void TNumberLinks::Reserve(size_t numbers) { slots_.Reserve(numbers, HashOfSlot); }

}  // namespace velkaro
