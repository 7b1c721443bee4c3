// The table of the Set's fields against the Set as the program documents it:
// every field's kind, range, start value, whether Reset keeps it, whether
// the set file stores it and whether a change makes the preview stale, in
// set-file order.
#include "engine/SetFields.h"

#include <gtest/gtest.h>

#include "support/ChangedField.h"

namespace velkaro {
namespace {

struct TExpectedField {
  const char* name;
  TFieldKind kind;
  TFieldRange range;
  int16_t start;
  bool keptByReset;
  bool stored;
  bool makesStale = true;
};

constexpr TFieldKind N = TFieldKind::Number, T = TFieldKind::Text, B = TFieldKind::Flag;
constexpr TFieldRange kNone{0, 0, 0};

const TExpectedField kExpected[] = {
    {"InsertSpace", N, {0, 100, 1}, 0, false, true},
    {"LoescheAnfang", N, {0, 99, 1}, 0, false, true},
    {"ChangeNum", N, {1, 30, 1}, 3, false, true},
    {"ChangeTime", N, {100, 5000, 100}, 1000, false, true},
    {"KillAnfang", T, kNone, 0, false, true},
    {"KillEnde", T, kNone, 0, false, true},
    {"KillChar", T, kNone, 0, false, true},
    {"ER", T, kNone, 0, false, true},
    {"DU", T, kNone, 0, false, true},
    {"Trennen", B, kNone, 0, false, true},
    {"gross", B, kNone, 0, false, true},
    {"Upper", B, kNone, 0, false, true},
    {"AutoVerzeichnis", B, kNone, 1, false, true},
    {"AutoNum", B, kNone, 0, false, true},
    {"AutoUpdate", B, kNone, 0, false, true},
    {"AutoDel", B, kNone, 0, false, true, false},
    {"Tauschen", B, kNone, 0, false, true},
    {"Umbenennen", B, kNone, 0, true, true},
    {"LoescheEnde", N, {0, 99, 1}, 0, false, false},
};

TEST(SetFields, EveryRowAsDocumented) {
  ASSERT_EQ(std::size(kExpected), kSetFieldCount);
  for (std::size_t i = 0; i < kSetFieldCount; ++i) {
    const TSetFieldInfo& f = kSetFields[i];
    const TExpectedField& e = kExpected[i];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(f.Name, e.name);
    EXPECT_EQ(f.Kind, e.kind);
    EXPECT_EQ(f.Range.Min, e.range.Min);
    EXPECT_EQ(f.Range.Max, e.range.Max);
    EXPECT_EQ(f.Range.Increment, e.range.Increment);
    EXPECT_EQ(f.Start, e.start);
    EXPECT_EQ(f.KeptByReset, e.keptByReset);
    EXPECT_EQ(f.Stored, e.stored);
    EXPECT_EQ(f.ChangeMakesPreviewStale, e.makesStale);
  }
}

// Each field on its own: Reset brings it back unless it is the one Reset keeps.
TEST(SetFields, ResetBringsBackEachFieldButTheKeptOne) {
  for (const TSetFieldInfo& f : kSetFields) {
    SCOPED_TRACE(f.Name);
    TRenameSet set;
    test::ChangeField(set, f);
    const TRenameSet changed = set;
    ResetSet(set);
    EXPECT_EQ(set, f.KeptByReset ? changed : TRenameSet{});
  }
}

}  // namespace
}  // namespace velkaro
