#include "kit/NameHash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velkaro {
namespace {

// Names of every length around the word sizes the hash reads: one pass says
// whether the byte is there wherever it stands, and every byte of the name
// counts towards the hash.
TEST(NameHash, SeesEveryByteOfNamesOfEveryLength) {
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string name(n, 'a');
    bool found = true;
    const std::uint64_t hash = NameHash(name, '/', found);
    EXPECT_FALSE(found) << n;
    EXPECT_EQ(hash, NameHash(name)) << n;
    for (std::size_t at = 0; at < n; ++at) {
      std::string changed = name;
      changed[at] = '/';
      EXPECT_EQ(NameHash(changed, '/', found), NameHash(changed)) << n << "@" << at;
      EXPECT_TRUE(found) << n << "@" << at;
      EXPECT_NE(NameHash(changed), hash) << n << "@" << at;
    }
  }
}

// Names that differ only in length, or only in NUL bytes, hash apart.
TEST(NameHash, TellsNamesOfTheSameBytesApartByLength) {
  std::set<std::uint64_t> hashes;
  for (std::size_t n = 0; n <= 40; ++n) {
    hashes.insert(NameHash(std::string(n, '\0')));
    hashes.insert(NameHash(std::string(n, 'x')));
  }
  EXPECT_EQ(hashes.size(), 2u * 41 - 1);  // the empty name twice
}

// The hash of sub + "/" + name comes from the parts' hashes, and a name right
// in the folder (no sub) keeps its own.
TEST(NameHash, PathHashIsMadeOfThePartsHashes) {
  EXPECT_EQ(PathHash("", "a.jpg"), NameHash("a.jpg"));
  EXPECT_EQ(PathHash("Urlaub", "a.jpg"), PathHash(NameHash("Urlaub"), NameHash("a.jpg")));
  EXPECT_NE(PathHash("Urlaub", "a.jpg"), PathHash("a.jpg", "Urlaub"));
  EXPECT_NE(PathHash("Urlaub", "a.jpg"), NameHash("a.jpg"));
}

// Consecutive numbers spread over the low bits a table picks its slot by.
TEST(NameHash, MixBitsSpreadsNearbyNumbers) {
  std::set<std::uint64_t> slots;
  for (std::uint64_t n = 0; n < 4096; ++n) slots.insert(MixBits(n) & 4095);
  EXPECT_GT(slots.size(), 2400u);  // random placement fills about 63 %
}

}  // namespace
}  // namespace velkaro
