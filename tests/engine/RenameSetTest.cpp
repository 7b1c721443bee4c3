/*
 * Checks a fresh TRenameSet, ResetSet and ClampToRange by comparing whole sets or single values,
 * with the ranges taken from the field table through SetFieldInfo.
 */
#include "engine/RenameSet.h"
#include "engine/SetFields.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(RenameSet, FreshSetMovesIntoSubfoldersWithoutRenaming) {
  const TRenameSet set;
  EXPECT_TRUE(set.AutoVerzeichnis);
  EXPECT_FALSE(set.Umbenennen);
  EXPECT_EQ(set.ChangeNum, 3);
  EXPECT_EQ(set.ChangeTime, 1000);
}

TEST(RenameSet, ResetKeepsUmbenennenAndRestoresEverythingElse) {
  // Both values are run so that keeping the flag can be told apart from setting it to a constant.
  for (bool umbenennen : {false, true}) {
    TRenameSet set;
    set.InsertSpace = 7;
    set.LoescheAnfang = 5;
    set.LoescheEnde = 9;
    set.ChangeNum = 12;
    set.ChangeTime = 300;
    set.KillAnfang = set.KillEnde = set.KillChar = set.ER = set.DU = "x";
    set.Trennen = set.gross = set.Upper = set.AutoNum = set.AutoUpdate = set.AutoDel = set.Tauschen = true;
    // Starts out true, so false is the changed value here.
    set.AutoVerzeichnis = false;
    set.Umbenennen = umbenennen;
    ResetSet(set);
    TRenameSet expected;
    expected.Umbenennen = umbenennen;
    EXPECT_EQ(set, expected);
  }
}

TEST(RenameSet, ClampKeepsValuesInsideTheUpDownRange) {
  using F = TSetField;
  // Values just past a limit land on it, such as 101 on 100 for InsertSpace, while 2500 lies
  // within 100 to 5000 and stays.
  struct Case { int32_t value; TSetField field; int16_t expected; };
  const Case cases[] = {
      {100, F::InsertSpace, 100}, {101, F::InsertSpace, 100},
      {100, F::LoescheAnfang, 99}, {100, F::LoescheEnde, 99},
      {0, F::ChangeNum, 1},       {31, F::ChangeNum, 30},
      {-1, F::ChangeTime, 100},   {32767, F::ChangeTime, 5000},
      {2500, F::ChangeTime, 2500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampToRange(c.value, SetFieldInfo(c.field).Range), c.expected) << c.value;
}

}  // namespace
}  // namespace velkaro
