// The escapes of the output lines, wherever in a name the byte stands: the
// plain check looks at eight bytes at a time, then at the rest one by one.
#include "cli/Escape.h"

#include <gtest/gtest.h>

namespace velkaro::cli {
namespace {

TEST(EscapeTest, EveryBreakingByteIsEscapedAtAnyPlace) {
  struct Case {
    std::string name, written;
  };
  const Case cases[] = {
      {"", ""},
      {"plain name.txt", "plain name.txt"},
      {"\tab", "\\tab"},
      {"1234567\n", "1234567\\n"},      // last byte of the first eight
      {"12345678\r", "12345678\\r"},    // first byte after them
      {"123456789012345\\", "123456789012345\\\\"},
      {"1234567890123456\t7", "1234567890123456\\t7"},
      {"\xff\x80\xe4\x09", "\xff\x80\xe4\\t"},  // high bytes next to it stay as they are
      {"\x0b\x0c\x5b\x5d\x08\x0a", "\x0b\x0c\x5b\x5d\x08\\n"},  // neighbours of the escaped values
  };
  for (const Case& c : cases) {
    std::string out = "x";
    AppendEscaped(out, c.name);
    EXPECT_EQ(out, "x" + c.written) << c.name;
  }
}

}  // namespace
}  // namespace velkaro::cli
