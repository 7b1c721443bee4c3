/*
 * Runs ContainingFolder over a table of paths, from nested files to the root and the empty path,
 * and compares each result with the folder listed beside it.
 */
#include "platform/Path.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(Path, ContainingFolderDropsTheClosingDelimiterUnlessItIsTheRootOrDoubled) {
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
  for (const Case& c : cases) EXPECT_EQ(ContainingFolder(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace velkaro
