// The block of the rules beside the Set after the set file's last field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordingSetTarget.h"
#include "PersistErrorOf.h"
#include "persist/PersistError.h"
#include "persist/SetFile.h"
#include "persist/SetFileBlock.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

using test::RecordingSetTarget;

TRenameSet SomeSet() {
  TRenameSet set;
  set.KillChar = "_";
  set.ER = "ä";
  set.DU = "e";
  set.Upper = set.Umbenennen = true;
  return set;
}

TMoreRules SomeRules() {
  return {.Rows = {{"IMG_(\\d+)", "Bild $1", true, true}, {"ärger", "", false, false}, {"", "x", false, true}},
          .SpellOutUmlauts = true,
          .Latin = false,
          .AllLetters = true};
}

std::string Int32(int32_t v) {
  std::string s;
  for (int shift = 0; shift < 32; shift += 8) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF));
  return s;
}

struct TLoaded {
  TRenameSet Set;
  TMoreRules More;
};

TLoaded Decode(const std::string& content) {
  TLoaded loaded;
  TRenameSetTarget target(loaded.Set, &loaded.More);
  target.Reset();
  DecodeSet(content, target);
  return loaded;
}

using test::ErrorOf;

TEST(SetFileBlock, ASetWithoutTheNewRulesIsThePlainLayoutByteForByte) {
  EXPECT_EQ(EncodeSet(SomeSet(), TMoreRules{}), EncodeSet(SomeSet()));
  // Only rows that change nothing are still rows the user wants kept.
  EXPECT_NE(EncodeSet(SomeSet(), TMoreRules{.Rows = {{}}}), EncodeSet(SomeSet()));
}

TEST(SetFileBlock, TheRulesComeBackFromTheirBlock) {
  const TMoreRules cases[] = {
      SomeRules(),
      {.Latin = true},
      {.Rows = {{"a", "b"}}},
      {.Rows = {{std::string(70000, 'x'), "\xE2\x82\xAC", true, false}}},
  };
  for (const TMoreRules& more : cases) {
    const TLoaded loaded = Decode(EncodeSet(SomeSet(), more));
    EXPECT_EQ(loaded.Set, SomeSet());
    EXPECT_EQ(loaded.More, more);
  }
}

TEST(SetFileBlock, AReaderOfThePlainLayoutReadsAFileWithTheBlockUnchanged) {
  const std::string plain = EncodeSet(SomeSet());
  const std::string withBlock = EncodeSet(SomeSet(), SomeRules());
  ASSERT_TRUE(withBlock.starts_with(plain));
  RecordingSetTarget plainReader, blockReader;
  DecodeSet(plain, plainReader);
  DecodeSet(withBlock, blockReader);  // a target that knows nothing of the rules beside the Set
  EXPECT_EQ(blockReader.Calls, plainReader.Calls);
  TRenameSet set;
  TRenameSetTarget setOnly(set);
  DecodeSet(withBlock, setOnly);
  EXPECT_EQ(set, SomeSet());
}

TEST(SetFileBlock, BytesAfterTheLastFieldThatAreNoBlockStillAreIgnored) {
  const std::string plain = EncodeSet(SomeSet());
  for (const std::string& tail : {std::string("x"), std::string("VKM"), std::string("VKmR\1\0\0\0", 8)}) {
    const TLoaded loaded = Decode(plain + tail);
    EXPECT_EQ(loaded.Set, SomeSet()) << tail;
    EXPECT_EQ(loaded.More, TMoreRules{}) << tail;
  }
  // Nor does anything after a block that reads whole.
  EXPECT_EQ(Decode(EncodeSet(SomeSet(), SomeRules()) + "later").More, SomeRules());
}

TEST(SetFileBlock, RecordsOfALaterVersionAreSkippedAndTheirExtraBytesIgnored) {
  const std::string block = std::string(kMoreRulesTag) + Int32(1) + Int32(3) +
                            Int32(9) + Int32(2) + "??" +                          // unknown kind
                            Int32(1) + Int32(4) + std::string("\0\1\0\7", 4) +    // switches and one byte more
                            Int32(2) + Int32(4 + 1 + 4 + 0 + 2 + 1) +                       // a row and one byte more
                            Int32(1) + "a" + Int32(0) + std::string("\1\0", 2) + "z";
  const TLoaded loaded = Decode(EncodeSet(SomeSet()) + block);
  EXPECT_EQ(loaded.More, (TMoreRules{.Rows = {{"a", "", true, false}}, .Latin = true}));
}

TEST(SetFileBlock, ADamagedBlockIsTheReadErrorAndLoadsNothingOfIt) {
  const std::string plain = EncodeSet(SomeSet());
  const std::string good = EncodeMoreRulesBlock(SomeRules());
  const std::string tag(kMoreRulesTag);
  const std::string damaged[] = {
      good.substr(0, good.size() - 1),                   // cut inside the last record
      good.substr(0, 6),                                 // cut inside the version
      tag + Int32(2) + Int32(0),                         // a version this reader does not know
      tag + Int32(1) + Int32(-1),                        // a negative count
      tag + Int32(1) + Int32(2) + Int32(1) + Int32(3) + std::string(3, '\0'),  // fewer records than counted
      tag + Int32(1) + Int32(1) + Int32(2) + Int32(1000) + "ab",               // a length beyond the file
      tag + Int32(1) + Int32(1) + Int32(2) + Int32(-4),                        // a negative length
      tag + Int32(1) + Int32(1) + Int32(2) + Int32(6) + Int32(9) + "ab",       // a text beyond its record
      tag + Int32(1) + Int32(1) + Int32(1) + Int32(2) + "\1\1",                // switches cut short
  };
  for (const std::string& block : damaged) {
    TRenameSet set;
    TMoreRules more{.Latin = true};
    TRenameSetTarget target(set, &more);
    EXPECT_EQ(ErrorOf([&] { DecodeSet(plain + block, target); }), "Stream-Read-Fehler") << block.size();
    EXPECT_EQ(set, SomeSet());  // the fields before stay, as for any read error
    EXPECT_EQ(more, TMoreRules{.Latin = true});
  }
}

TEST(SetFileBlock, SavedAndLoadedThroughTheFile) {
  test::TempDir dir;
  const std::string path = dir.file("mehr.flt");
  SaveSet(path, SomeSet(), SomeRules());
  TLoaded loaded;
  TRenameSetTarget target(loaded.Set, &loaded.More);
  loaded.More.Latin = true;  // a load starts from none
  LoadSet(path, target);
  EXPECT_EQ(loaded.More, SomeRules());

  SaveSet(path, SomeSet());
  LoadSet(path, target);
  EXPECT_EQ(loaded.More, TMoreRules{});
}

}  // namespace
}  // namespace velkaro
