#pragma once
// The two tables of automatic numbering, over the toolkit's flat table: a run
// asks them once or more for every entry of a list of 100,000.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/FlatTable.h"

namespace velkaro {

// Dense ids 0, 1, 2, ... for byte strings, the strings kept in one arena.
class TStringIds {
 public:
  // The id of key; added tells whether it was new.
  uint32_t Intern(std::string_view key, bool& added) { return Intern(key, HashOf(key), added); }
  // The same with the key's HashOf known, so that Prefetch could ask for its
  // slot while other work went on: a table of 100,000 keys lives outside the
  // nearer caches, and each new key costs a wait for memory otherwise.
  static uint64_t HashOf(std::string_view key);
  void Prefetch(uint64_t hash) const { slots_.Prefetch(hash); }
  uint32_t Intern(std::string_view key, uint64_t hash, bool& added);
  size_t size() const { return records_.size(); }
  // Room for that many keys without growing.
  void Reserve(size_t keys);

 private:
  struct TRecord {
    uint64_t hash;
    size_t offset;
    size_t length;
  };
  struct TSlot {
    uint32_t record = 0;  // record index + 1; 0 is an empty slot
    uint32_t tag = 0;     // high bits of the hash, checked before the record is read
    bool Used() const { return record != 0; }
  };
  std::string_view KeyOf(const TRecord& r) const { return std::string_view(arena_).substr(r.offset, r.length); }
  uint64_t hashOf(const TSlot& slot) const { return records_[slot.record - 1].hash; }

  std::string arena_;
  std::vector<TRecord> records_;
  TFlatTable<TSlot> slots_;
};

// Links between taken numbers of one group: number n of group g leads to a
// number at or after n + 1. Numbers start at 1.
class TNumberLinks {
 public:
  // The link of (group, n), or nullptr when n is not taken.
  uint64_t* Find(uint32_t group, uint64_t n);
  void Set(uint32_t group, uint64_t n, uint64_t next);
  // The same for an n known not to be taken yet.
  void Insert(uint32_t group, uint64_t n, uint64_t next);
  // Room for that many numbers without growing.
  void Reserve(size_t numbers);

 private:
  struct TSlot {
    uint64_t n = 0;  // 0 is an empty slot
    uint64_t next = 0;
    uint32_t group = 0;
    bool Used() const { return n != 0; }
  };
  static uint64_t HashOf(uint32_t group, uint64_t n);
  static uint64_t HashOfSlot(const TSlot& s) { return HashOf(s.group, s.n); }

  TFlatTable<TSlot> slots_;
};

}  // namespace velkaro
