#include "kit/FlatTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "kit/NameHash.h"

namespace velkaro {
namespace {

struct TSlot {
  std::uint64_t Key = 0;  // 0: empty
  int Value = 0;
  bool Used() const { return Key != 0; }
};

// Hashes as good as ours, all in one slot, or ending at the table's last
// slot so that probing wraps around: a table keeps every key apart, grows
// without losing one, and finds only what was put in.
TEST(FlatTable, KeepsEveryKeyThroughCollisionsAndGrowth) {
  struct Case {
    const char* what;
    std::function<std::uint64_t(std::uint64_t)> hash;
  };
  for (const Case& c : {Case{"mixed", [](std::uint64_t k) { return MixBits(k); }},
                        Case{"one slot", [](std::uint64_t) { return std::uint64_t(7); }},
                        Case{"at the end", [](std::uint64_t k) { return ~std::uint64_t(0) - (k & 1); }}}) {
    SCOPED_TRACE(c.what);
    TFlatTable<TSlot> table;
    const auto hashOf = [&](const TSlot& s) { return c.hash(s.Key); };
    const std::uint64_t keys = c.what[0] == 'm' ? 20'000 : 500;
    for (std::uint64_t k = 1; k <= keys; ++k) {
      bool added = false;
      TSlot& slot = table.FindOrAdd(c.hash(k), [&](const TSlot& s) { return s.Key == k; }, hashOf, added);
      ASSERT_TRUE(added) << k;
      slot = {k, int(k % 1000)};
    }
    EXPECT_EQ(table.Count(), keys);
    for (std::uint64_t k = 1; k <= keys + 10; ++k) {
      const TSlot* slot = table.Find(c.hash(k), [&](const TSlot& s) { return s.Key == k; });
      if (k > keys) {
        ASSERT_EQ(slot, nullptr) << k;
        continue;
      }
      ASSERT_NE(slot, nullptr) << k;
      ASSERT_EQ(slot->Value, int(k % 1000));
      bool added = true;
      table.FindOrAdd(c.hash(k), [&](const TSlot& s) { return s.Key == k; }, hashOf, added);
      ASSERT_FALSE(added) << k;
    }
  }
}

// A table reset to its size takes that many keys without growing, and a
// reset empties it; Reserve keeps what is there.
TEST(FlatTable, ResetAndReserveMakeRoomAhead) {
  TFlatTable<TSlot, 80> table;
  table.Reset(1000);
  for (std::uint64_t k = 1; k <= 1000; ++k) table.Add(MixBits(k)) = {k, 1};
  EXPECT_EQ(table.Count(), 1000u);
  EXPECT_NE(table.Find(MixBits(500), [](const TSlot& s) { return s.Key == 500; }), nullptr);
  table.Reserve(5000, [](const TSlot& s) { return MixBits(s.Key); });
  for (std::uint64_t k = 1; k <= 1000; ++k)
    ASSERT_NE(table.Find(MixBits(k), [&](const TSlot& s) { return s.Key == k; }), nullptr) << k;
  table.Reset(10);
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.Find(MixBits(500), [](const TSlot& s) { return s.Key == 500; }), nullptr);
}

}  // namespace
}  // namespace velkaro
