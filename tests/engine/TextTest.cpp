/*
 * Checks the conversion between UTF-8 bytes and TText, and the text rules for names built on it:
 * trimming, splitting off the extension, ASCII capitals and case folding. Decode must accept
 * arbitrary bytes and Encode must give the same bytes back, since file names need not be valid
 * UTF-8. The other tests lean on this pair to state their cases as byte strings.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(Text, DecodesValidSequencesAsOneCharacterAndStrayBytesAsOneEach) {
  struct Case { std::string bytes; TText chars; };
  // A byte that belongs to no valid sequence becomes 0xDC00 plus its value, so 0xFF turns into
  // 0xDCFF. This range cannot clash with real text, because an encoded surrogate is itself refused
  // and taken byte by byte.
  const Case cases[] = {
      {"", U""},
      {"abc", U"abc"},
      {"\xC3\xA4" "x", U"\u00E4x"},                       // ä
      {"\xE2\x82\xAC", U"\u20AC"},                         // €
      {"\xF0\x9D\x84\x9E", U"\U0001D11E"},                 // musical G clef
      {"\xFF", {0xDCFF}},
      {"\xC3", {0xDCC3}},                                  // lead byte without its tail
      {"\xC3" "a", {0xDCC3, U'a'}},
      {"\xE2\x82", {0xDCE2, 0xDC82}},                      // cut-off sequence: two characters
      {"\xC0\x80", {0xDCC0, 0xDC80}},                      // over-long NUL
      {"\xE0\x80\xAF", {0xDCE0, 0xDC80, 0xDCAF}},          // over-long "/"
      {"\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80}},          // encoded surrogate
      {"\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},  // above U+10FFFF
      {"\x80\xC3\xA4", {0xDC80, 0xE4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.chars) << c.bytes;
    EXPECT_EQ(Encode(Decode(c.bytes)), c.bytes);
    // CharCount has to agree with Decode on broken input too, where each stray byte counts as one.
    EXPECT_EQ(CharCount(c.bytes), c.chars.size()) << c.bytes;
  }
}

TEST(Text, EveryByteStringSurvivesTheRoundTrip) {
  // All two-byte strings, and three-byte strings around the lead bytes.
  std::string s(2, '\0');
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      s[0] = static_cast<char>(a);
      s[1] = static_cast<char>(b);
      ASSERT_EQ(Encode(Decode(s)), s) << a << " " << b;
    }
  std::string t(3, '\0');
  // Second bytes run from 0x70 to 0xC7, past both ends of the continuation range 0x80 to 0xBF; the
  // third byte tries both limits of that range, 0xC0 just above it and a plain letter.
  for (int a = 0xE0; a < 0xF5; ++a)
    for (int b = 0x70; b < 0xC8; ++b)
      for (int c : {0x41, 0x80, 0xBF, 0xC0}) {
        t[0] = static_cast<char>(a);
        t[1] = static_cast<char>(b);
        t[2] = static_cast<char>(c);
        ASSERT_EQ(Encode(Decode(t)), t) << a << " " << b << " " << c;
      }
}

TEST(Text, TrimDropsControlCharactersAndSpacesAtBothEndsOnly) {
  struct Case { std::string in; std::string out; };
  // Everything up to 32 goes, in any mixture. The byte 0xFF must stay, although as a signed char
  // it would compare below 32.
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"\t\n\r\x01 x \x1F", "x"},
      {"   ", ""},
      {"", ""},
      {"\xC2\xA0" "x" "\xC2\xA0", "\xC2\xA0" "x" "\xC2\xA0"},  // no-break space is above 32
      {" \xFF ", "\xFF"},
  };
  // Both overloads must agree: one returns the trimmed bytes, the other trims decoded text in
  // place.
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(std::string_view(c.in)), c.out) << c.in;
    TText t = Decode(c.in);
    Trim(t);
    EXPECT_EQ(Encode(t), c.out) << c.in;
  }
}

TEST(Text, SplitsTheExtensionAtTheLastDot) {
  struct Case { std::string name; std::string base; std::string extension; };
  // The dot belongs to the extension, so base and extension joined give the name again. A leading
  // dot leaves the base empty.
  const Case cases[] = {
      {"urlaub.jpg", "urlaub", ".jpg"},
      {"a.b.c", "a.b", ".c"},
      {"noext", "noext", ""},
      {".htaccess", "", ".htaccess"},
      {"ends.", "ends", "."},
      {"", "", ""},
      {"dir.d/file", "dir.d/file", ""},  // a delimiter after the dot
      {"\xC3\xA4.\xC3\xB6", "\xC3\xA4", ".\xC3\xB6"},
  };
  for (const Case& c : cases) {
    const TNameParts parts = SplitExtension(c.name);
    EXPECT_EQ(parts.Base, c.base) << c.name;
    EXPECT_EQ(parts.Extension, c.extension) << c.name;
  }
}

TEST(Text, CaseChangesKnowOnlyAsciiLetters) {
  for (char32_t c : {U'a', U'm', U'z'}) EXPECT_EQ(ToUpperAscii(c), c - 32);
  // The signs @, [, ` and { sit directly beside the letter ranges and catch a limit that is off by
  // one; 0xDCE4 is a stray byte and must not change either.
  for (char32_t c : {U'A', U'Z', U'0', U'_', U'@', U'[', U'`', U'{', char32_t{0xE4}, char32_t{0x3B1}, char32_t{0xDCE4}})
    EXPECT_EQ(ToUpperAscii(c), c);
}

TEST(Text, FoldMakesCapitalsAndSmallLettersOfTheCommonScriptsEqual) {
  struct Case { std::string upper; std::string lower; };
  // The right column is the folded form itself, mostly small letters. Several characters may share
  // one: the capital and title-case forms of ǆ both become ǆ, and final ς becomes σ.
  const Case cases[] = {
      {"ABCXYZ", "abcxyz"},
      {"ÄÖÜÀÉÎÕØÞ", "äöüàéîõøþ"},
      {"ŸĀĲŁŇŊŐŒŠŽ", "ÿāĳłňŋőœšž"},
      {"ǄǅǍǞȘ", "ǆǆǎǟș"},
      {"ẞẠẾ", "ßạế"},
      {"ΑΩΣΆΈΊΌΎΏ", "αωσάέίόύώ"},
      {"ς", "σ"},
      {"ЖЯЁЂЏѢҐӁӐ", "жяёђџѣґӂӑ"},
      {"ԱՖ", "աֆ"},
      {"ＡＺ", "ａｚ"},
      {"\u017F\u00B5\u212A\u212B", "s\u03BCk\u00E5"},  // long s, micro, Kelvin, Angstrom
      {"ƯuȺⱭᏸꭰ", "ưuⱥɑᏰᎠ"},  // Vietnamese, Latin Extended-C, Cherokee (whose small letters fold to capitals)
      {"ႠᲐΣ", "ⴀაσ"},            // Georgian, Greek
  };
  for (const Case& c : cases) {
    TText upper = Decode(c.upper), lower = Decode(c.lower);
    // Comparing with this copy shows that folding twice changes nothing, and that the capitals
    // arrive exactly at the right column rather than at some third form.
    const TText lowerBefore = lower;
    FoldCase(upper);
    FoldCase(lower);
    EXPECT_EQ(Encode(upper), Encode(lower)) << c.upper;
    EXPECT_EQ(lower, lowerBefore) << c.lower << " is already folded";
  }
  // Characters without case, and letters whose partner would be a guess.
  for (char32_t c : {U'0', U' ', U'_', char32_t{0xD7}, char32_t{0xF7}, char32_t{0xDF}, char32_t{0x131},
                     char32_t{0x20AC}, char32_t{0x4E2D}, char32_t{0xDCC4}})
    EXPECT_EQ(FoldCase(c), c) << static_cast<uint32_t>(c);
}

}  // namespace
}  // namespace velkaro
