// Each field of the Set on its way through the set file: a stored field
// changes the file and comes back; LoescheEnde leaves no trace in it.
#include <gtest/gtest.h>

#include "persist/SetFile.h"
#include "support/ChangedField.h"

namespace velkaro {
namespace {

TRenameSet decoded(const std::string& content) {
  TRenameSet set;
  TRenameSetTarget target(set);
  DecodeSet(content, target);
  return set;
}

TEST(SetFieldsRoundTrip, EachStoredFieldComesBackAndLoescheEndeStaysOut) {
  const std::string startFile = EncodeSet(TRenameSet{});
  for (const TSetFieldInfo& f : kSetFields) {
    SCOPED_TRACE(f.Name);
    TRenameSet set;
    test::ChangeField(set, f);
    const std::string file = EncodeSet(set);
    if (f.Stored) {
      EXPECT_NE(file, startFile);
      EXPECT_EQ(decoded(file), set);
    } else {
      EXPECT_EQ(file, startFile);
      EXPECT_EQ(decoded(file), TRenameSet{});
    }
  }
}

TEST(SetFieldsRoundTrip, AllFieldsAtOnce) {
  TRenameSet expected = test::EveryFieldChanged();
  const TRenameSet back = decoded(EncodeSet(expected));
  for (const TSetFieldInfo& f : kSetFields)
    if (!f.Stored) test::StartField(expected, f);
  EXPECT_EQ(back, expected);
}

}  // namespace
}  // namespace velkaro
