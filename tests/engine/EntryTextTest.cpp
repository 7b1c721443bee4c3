#include "engine/EntryText.h"
#include "engine/TextStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(TextStore, TextsKeptStayPutWhileTheStoreGrowsAndAfterItIsClearedAreWrittenAnew) {
  TTextStore store;
  std::vector<std::string_view> kept;
  std::vector<std::string> expected;
  // Far more than one block, with a text longer than any block among them.
  for (int i = 0; i < 200000; ++i) {
    std::string text = "name-" + std::to_string(i);
    if (i == 1000) text.assign(std::size_t(3) << 20, 'x');
    kept.push_back(i % 2 ? store.Keep(text) : store.Keep("/folder/", text));
    expected.push_back(i % 2 ? text : "/folder/" + text);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], expected[i]) << i;
  const std::size_t capacity = store.Capacity();

  store.Clear();
  for (int i = 0; i < 1000; ++i) store.Keep("again-" + std::to_string(i));
  EXPECT_EQ(store.Capacity(), capacity) << "the blocks are filled again, not added to";
  EXPECT_EQ(store.Keep("a", "b"), "ab");
  EXPECT_TRUE(store.Keep("").empty());
}

}  // namespace
}  // namespace velkaro
