/*
 * Checks both halves of numbering a series: InitTemplate turns the first name into a template and
 * a start number, and ApplyTemplate turns template, start and the old names into new names. In a
 * template, a run of # stands for the counter, padded to the length of the run, and * stands for
 * the old name without its extension. The tables pin down the edges of both steps, including
 * extensions, signs and the limits of 32-bit numbers.
 */
#include "engine/SeriesTemplate.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

// Only the digits at the end of the base become #, one for each digit, so "Foto 2004-12.jpg" keeps
// 2004 and starts at 12. A base made of digits alone keeps its first one as text: "12345" gives
// "1####" and 2345, and "5" has none left to count, so the start falls back to 1. Leading zeros do
// not count towards overflow, as the twenty-digit case shows.
TEST(SeriesTemplate, ProposesATemplateFromTheFirstName) {
  struct Case { std::string name; std::string templ; int32_t start; };
  const Case cases[] = {
      {"IMG_0042.jpg", "IMG_####", 42},
      {"Urlaub 7.png", "Urlaub #", 7},
      {"Foto 2004-12.jpg", "Foto 2004-##", 12},
      {"12345.txt", "1####", 2345},
      {"007.mp3", "0##", 7},
      {"Scan01b.tif", "Scan01b", 1},
      {"5.jpg", "5", 1},
      {".htaccess", "", 1},
      {"", "", 1},  // a series without entries
      {"x2147483647", "x##########", 2147483647},
      {"x00000000000000000001", "x" + std::string(20, '#'), 1},
      {"\xC3\xA4" "9", "\xC3\xA4#", 9},
  };
  for (const Case& c : cases) {
    const TTemplateProposal p = InitTemplate(c.name);
    EXPECT_EQ(p.Error, "") << c.name;
    EXPECT_EQ(p.Template, c.templ) << c.name;
    EXPECT_EQ(p.Start, c.start) << c.name;
  }
}

// The limit is 2147483647, one less than the first value here. The message quotes the digits as
// they stand in the name, without prefix or extension.
TEST(SeriesTemplate, DigitsBeyondTheIntegerRangeGiveTheConversionError) {
  EXPECT_EQ(InitTemplate("x2147483648.jpg").Error, "'2147483648' ist kein gültiger Integerwert");
  EXPECT_EQ(InitTemplate("IMG_99999999999999999999999").Error, "'99999999999999999999999' ist kein gültiger Integerwert");
}

// An extension in the template replaces that of each entry and is taken literally, so "*.*" ends
// in ".*"; without one, each entry keeps its own, case included. Zeros are put before the whole
// number, sign included: -5 in "###" becomes "0-5". Each run of # is padded by itself, so "#-##"
// from 5 gives "5-05", and a number longer than its run is not cut, as with 1000 in "###".
TEST(SeriesTemplate, NamesTheSeriesAfterTheTemplate) {
  const std::vector<std::string> series = {"IMG_0042.jpg", "IMG_0043.JPG", "Notiz.txt"};
  struct Case { std::string templ; int32_t start; std::vector<std::string> names; };
  const Case cases[] = {
      {"IMG_####", 42, {"IMG_0042.jpg", "IMG_0043.JPG", "IMG_0044.txt"}},
      {"Urlaub ##.jpg", 42, {"Urlaub 42.jpg", "Urlaub 43.jpg", "Urlaub 44.jpg"}},
      {"* (#)", 42, {"IMG_0042 (42).jpg", "IMG_0043 (43).JPG", "Notiz (44).txt"}},
      {"#-##", 5, {"5-05.jpg", "6-06.JPG", "7-07.txt"}},
      {"Teil ###", 998, {"Teil 998.jpg", "Teil 999.JPG", "Teil 1000.txt"}},
      {"##", -1, {"-1.jpg", "00.JPG", "01.txt"}},
      {".jpg", 42, {".jpg.jpg", ".jpg.jpg", ".jpg.jpg"}},
      {"", 42, {".jpg", ".JPG", ".txt"}},
      {"*.*", 42, {"IMG_0042.*", "IMG_0043.*", "Notiz.*"}},
      // Edges: no special characters, specials in the extension, zero and
      // negative starts, the whole template serving an empty base.
      {"Gleich", 1, {"Gleich.jpg", "Gleich.JPG", "Gleich.txt"}},
      {"a.#*", 1, {"a.#*", "a.#*", "a.#*"}},
      {"##", 0, {"00.jpg", "01.JPG", "02.txt"}},
      {"###", -5, {"0-5.jpg", "0-4.JPG", "0-3.txt"}},
      {".*", 1, {".IMG_0042.*", ".IMG_0043.*", ".Notiz.*"}},
      {".#", 1, {".#.#", ".#.#", ".#.#"}},
      {"**", 1, {"IMG_0042IMG_0042.jpg", "IMG_0043IMG_0043.JPG", "NotizNotiz.txt"}},
      {"x.y/z#", 1, {"x.y/z1.jpg", "x.y/z2.JPG", "x.y/z3.txt"}},  // a delimiter after the dot
      {"\xC3\xA4#\xC3\xB6", 1, {"\xC3\xA4" "1\xC3\xB6.jpg", "\xC3\xA4" "2\xC3\xB6.JPG", "\xC3\xA4" "3\xC3\xB6.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTemplate(c.templ, c.start, series), c.names) << c.templ;
}

// The * brings in "#*#" from the first name, and those characters must stay as they are while the
// template's own # becomes 7.
TEST(SeriesTemplate, InsertedNamesAreNotExpandedAgain) {
  const std::vector<std::string> series = {"#*#.jpg", ".htaccess", "noext"};
  const std::vector<std::string> expected = {"[#*#] 7.jpg", "[] 8.htaccess", "[noext] 9"};
  EXPECT_EQ(ApplyTemplate("[*] #", 7, series), expected);
}

// The second name needs 2147483648, which a 32-bit counter cannot hold, so the counting has to be
// done in a wider type.
TEST(SeriesTemplate, CountsOnPastTheTopOfTheStartRange) {
  const std::vector<std::string> series = {"a.jpg", "b.jpg"};
  const std::vector<std::string> expected = {"2147483647.jpg", "2147483648.jpg"};
  EXPECT_EQ(ApplyTemplate("#", 2147483647, series), expected);
  const std::vector<std::string> low = {"-2147483648.jpg", "-2147483647.jpg"};
  // The lowest start is written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(ApplyTemplate("#", -2147483647 - 1, series), low);
  EXPECT_TRUE(ApplyTemplate("#", 1, {}).empty());
}

}  // namespace
}  // namespace velkaro
