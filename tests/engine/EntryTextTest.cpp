#include "engine/EntryText.h"

#include <gtest/gtest.h>

#include <string>

namespace velkaro {
namespace {

TEST(EntryText, OwnedTextsAreCopiesAndReferredOnesAreNot) {
  std::string bytes = "IMG_0001.jpg";
  TEntryText owned;
  owned = bytes;
  TEntryText referred;
  referred.Refer(bytes);
  bytes[0] = 'X';
  EXPECT_EQ(owned, "IMG_0001.jpg");
  EXPECT_EQ(referred, "XMG_0001.jpg");

  // A copy of an owned text owns its own bytes; a copy of a view is a view.
  TEntryText ownedCopy = owned;
  owned = "other";
  EXPECT_EQ(ownedCopy, "IMG_0001.jpg");
  EXPECT_TRUE(ownedCopy.Owned());
  const TEntryText referredCopy = referred;
  EXPECT_FALSE(referredCopy.Owned());
  EXPECT_EQ(referredCopy.data(), bytes.data());

  // A part of its own bytes, shorter or not, taken over in place or anew.
  ownedCopy = ownedCopy.view().substr(4);
  EXPECT_EQ(ownedCopy, "0001.jpg");
  TEntryText moved = std::move(ownedCopy);
  EXPECT_EQ(moved, "0001.jpg");
  EXPECT_TRUE(ownedCopy.empty());
  moved = std::string_view{};
  EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace velkaro
