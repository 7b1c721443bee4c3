/*
 * Keeps many texts in one store and compares the returned views with separately owned copies, then
 * clears the store and fills it again.
 */
#include "kit/TextStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkaro {
namespace {

TEST(TextStore, TextsKeptStayPutWhileTheStoreGrowsAndAfterItIsClearedAreWrittenAnew) {
  TTextStore store;
  std::vector<std::string_view> kept;
  std::vector<std::string> expected;
  // Far more than one block, with a text longer than any block among them.
  for (int i = 0; i < 200000; ++i) {
    std::string text = "name-" + std::to_string(i);
    // 1000 is even, so this 3 MiB text takes the two-part Keep and gets the folder prefix.
    if (i == 1000) text.assign(std::size_t(3) << 20, 'x');
    kept.push_back(i % 2 ? store.Keep(text) : store.Keep("/folder/", text));
    expected.push_back(i % 2 ? text : "/folder/" + text);
  }
  // Compared only after the last Keep, so a text moved by later growth would show.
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
