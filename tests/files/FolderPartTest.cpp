/*
 * Checks two text helpers: FolderPart, which cuts a path back to its folder, and FileErrorText,
 * whose message opens with both paths.
 */
#include "files/FolderPart.h"

#include <gtest/gtest.h>

#include "files/FileErrorText.h"

namespace velkaro {
namespace {

TEST(FolderPart, DropsTheClosingDelimiterUnlessItIsTheRootOrDoubled) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/Fotos/Urlaub/a.jpg", "/Fotos/Urlaub"},
      {"/Fotos/Urlaub/", "/Fotos/Urlaub"},
      {"/a.jpg", "/"},
      {"/", "/"},
      {"a.jpg", ""},
      {"", ""},
      {"/Fotos//", "/Fotos//"},  // an empty base's folder: the folder itself, doubled
      {"rel/a", "rel"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
}

TEST(FileErrorText, PutsFourCarriageReturnsAndNoLineFeedBetweenThePaths) {
  const std::string text = FileErrorText("/f/a", "/f/b", 0);
  // The 16 bytes are 4 for each path, 4 for the arrow with its spaces, and two pairs of carriage
  // returns.
  EXPECT_EQ(text.substr(0, 16), "/f/a -> \r\r/f/b\r\r");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace velkaro
