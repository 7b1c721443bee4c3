#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace velkaro {
namespace {

TEST(Utf8Test, SequenceLengthAcceptsOnlyWellFormedSequences) {
  struct Case {
    const char* bytes;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"a", 1},
      {"\x7F", 1},
      {"\xC3\xA4x", 2},                 // ä, then more
      {"\xC2\x80", 2},                  // lowest two-byte code
      {"\xC1\xBF", 0},                  // overlong
      {"\xC3", 0},                      // cut short
      {"\xC3x", 0},                     // no continuation
      {"\xE2\x82\xAC", 3},              // €
      {"\xE0\x9F\xBF", 0},              // overlong three-byte form
      {"\xE0\xA0\x80", 3},
      {"\xED\x9F\xBF", 3},              // last code below the surrogates
      {"\xED\xA0\x80", 0},              // a surrogate
      {"\xE2\x82", 0},
      {"\xF0\x9F\x98\x80", 4},          // an emoji
      {"\xF0\x8F\xBF\xBF", 0},          // overlong four-byte form
      {"\xF4\x8F\xBF\xBF", 4},          // U+10FFFF
      {"\xF4\x90\x80\x80", 0},          // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\x80", 0},                      // a lone continuation byte
      {"\xFF", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.bytes), c.length) << testing::PrintToString(c.bytes);
}

// Every code that UTF-8 can carry comes back from its own encoding, with the
// length the encoder chose; the surrogates are encoded but never valid.
TEST(Utf8Test, EveryCodeRoundTrips) {
  std::string bytes;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    bytes.clear();
    AppendUtf8(c, bytes);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const std::size_t length = Utf8SequenceLength(bytes);
    if (surrogate) {
      ASSERT_EQ(bytes.size(), 3u);
      ASSERT_EQ(length, 0u) << std::hex << static_cast<unsigned>(c);
      continue;
    }
    ASSERT_EQ(length, bytes.size()) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(DecodeUtf8Sequence(bytes, length), c) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Utf8Test, ValidityLooksAtTheWholeText) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("K\xC3\xA4se \xE2\x82\xAC"));
  EXPECT_FALSE(IsValidUtf8("K\xE4se"));      // Windows-1252
  EXPECT_FALSE(IsValidUtf8("ok\xC3"));       // cut at the end
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace velkaro
