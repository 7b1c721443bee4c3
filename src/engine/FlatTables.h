#pragma once
// Two small open-addressing tables for automatic numbering. A run asks them
// once or more for every entry of a list of 100,000; node-based maps would
// cost an allocation or two each time, these cost none once grown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  void Prefetch(uint64_t hash) const;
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
  void Grow();
  void Grow(size_t slots);
  std::string_view KeyOf(const TRecord& r) const { return std::string_view(arena_).substr(r.offset, r.length); }

  std::string arena_;
  std::vector<TRecord> records_;
  struct TSlot {
    uint32_t record = 0;  // record index + 1; 0 is an empty slot
    uint32_t tag = 0;     // high bits of the hash, checked before the record is read
  };
  std::vector<TSlot> slots_;
};

// Links between taken numbers of one group: number n of group g leads to a
// number at or after n + 1. Numbers start at 1; 0 marks an empty slot.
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
    uint64_t n = 0;
    uint64_t next = 0;
    uint32_t group = 0;
  };
  size_t SlotOf(uint32_t group, uint64_t n) const;
  void Grow();
  void Grow(size_t slots);

  std::vector<TSlot> slots_ = std::vector<TSlot>(64);
  size_t used_ = 0;
};

}  // namespace velkaro
