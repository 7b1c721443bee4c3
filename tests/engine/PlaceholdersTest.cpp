/*
 * Checks how a naming template with placeholders in angle brackets becomes file names. The smaller
 * steps come first: formatting a date, cleaning a value for use in a name, and parsing a template
 * into placeholders and masked text. ApplyTemplate then runs over whole series, with TFactsTable
 * supplying each row's facts through a TSeriesContext. The last member of that context switches
 * the numbering from list order to order by date.
 */
#include "engine/Placeholders.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/SeriesTemplate.h"

namespace velkaro {
namespace {

// The facts of each row as a test lays them out.
class TFactsTable : public IFileFacts {
 public:
  // A row without an entry means its facts are not known, which differs from an entry whose fields
  // are empty.
  std::map<std::size_t, TFileFacts> Rows;
  const TFileFacts* FactsOf(std::size_t row) const override {
    // The pointer handed out leads into the map, whose nodes stay in place when other rows are
    // added.
    const auto it = Rows.find(row);
    return it == Rows.end() ? nullptr : &it->second;
  }
};

// Modified is a fixed moment in 2027, away from the dates taken in 2026, so a 2027 in a result
// shows that the modification time was used.
TFileFacts photo(TDateTime taken, std::string camera) {
  TFileFacts f;
  f.Taken = taken;
  f.Modified = TDateTime{2027, 1, 2, 3, 4, 5};
  f.Camera = std::move(camera);
  return f;
}

TEST(Placeholders, FormatsDates) {
  const TDateTime t{2026, 12, 24, 7, 5, 9};
  struct Case { const char* format; const char* text; };
  // MM is the month and mm the minute, so "hhmm" gives 0705 for 07:05.
  const Case cases[] = {
      {"JJJJ-MM-TT", "2026-12-24"},
      {"JJ.MM.TT hh-mm-ss", "26.12.24 07-05-09"},
      {"TT. MM JJJJ", "24. 12 2026"},
      {"JJJJJ", "2026J"},        // the longest code first, the rest copied
      {"Mmhs", "Mmhs"},           // the codes are case-sensitive
      {"hhmm", "0705"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDate(t, c.format), c.text) << c.format;
  // A small year is padded: year 5 gives 0005 for JJJJ, and JJ takes its last two digits, 05.
  EXPECT_EQ(FormatDate({5, 1, 1, 0, 0, 0}, "JJJJ JJ"), "0005 05");
}

TEST(Placeholders, MakesValuesFitForAFileName) {
  struct Case { const char* value; const char* fit; };
  // A run of blanks, tabs and newlines shrinks to one space and vanishes at the ends, while a
  // slash or another control character becomes "-". The literal "a\x01" "b" is split because the
  // hex escape would otherwise swallow the b.
  const Case cases[] = {
      {"Canon EOS 5D", "Canon EOS 5D"},
      {"  AC/DC \t  Live\n", "AC-DC Live"},
      {"a\x01" "b\x7f", "a-b-"},
      {"   ", ""},
      {"\xC3\xA4rger", "\xC3\xA4rger"},  // bytes beyond ASCII stay as they are
  };
  for (const Case& c : cases) EXPECT_EQ(FitForFileName(c.value), c.fit) << c.value;
}

TEST(Placeholders, RecognisesOnlyTheKnownNames) {
  struct Case { const char* templ; std::size_t parts; const char* masked; };
  // Masked holds one NUL in place of each recognised placeholder; what is not recognised stays in
  // it as literal text.
  const Case cases[] = {
      {"<Aufnahme> Urlaub ###", 1, "\0 Urlaub ###"},
      {"<Aufnahme:JJJJ.MM.TT>#", 1, "\0#"},
      {"<Kamera><Objektiv>", 2, "\0\0"},
      {"<kamera>", 0, "<kamera>"},          // names are exact
      {"<Kamera:x>", 0, "<Kamera:x>"},      // only dates and the track number take a format
      {"<Titelnummer:##>", 1, "\0"},
      {"<Titelnummer:#a>", 0, "<Titelnummer:#a>"},
      {"<Aufnahme:>", 0, "<Aufnahme:>"},
      {"<<Jahr>>", 1, "<\0>"},
      {"<Jahr", 0, "<Jahr"},
      {"a<b>c", 0, "a<b>c"},
  };
  for (const Case& c : cases) {
    const TParsedTemplate t = ParseTemplate(c.templ);
    EXPECT_EQ(t.Parts.size(), c.parts) << c.templ;
    // The length is passed along because the expected text contains NULs, at which a plain C
    // string would end.
    EXPECT_EQ(t.Masked, std::string(c.masked, t.Masked.size())) << c.templ;
    EXPECT_EQ(t.Masked.size(), std::string_view(c.masked, t.Masked.size()).size());
  }
  // The folder's name comes from the context, so it needs no file to be read; the year does.
  // Numbering by date needs the files even when the template is only "#".
  EXPECT_FALSE(ParseTemplate("<Ordner> #").ReadsFiles());
  EXPECT_TRUE(ParseTemplate("<Ordner> <Jahr>").ReadsFiles());
  EXPECT_TRUE(SeriesReadsFiles("#", true));
  EXPECT_FALSE(SeriesReadsFiles("<Foo> #", false));
}

TEST(Placeholders, PutsEachFilesValuesIntoTheSeries) {
  TFactsTable facts;
  facts.Rows[0] = photo({2026, 12, 24, 18, 30, 0}, "EOS 5D");
  // An empty camera counts as no value, so "<Kamera>_*" gives "_IMG_2.JPG" here.
  facts.Rows[1] = photo({2026, 12, 25, 9, 0, 0}, "");
  facts.Rows[1].Track = 7;
  facts.Rows[1].Artist = "A/B";
  facts.Rows[2].Modified = TDateTime{2027, 1, 1, 0, 0, 0};  // no date taken: the modification time
  const std::vector<std::string> series = {"IMG_1.jpg", "IMG_2.JPG", "lied.mp3"};
  // The context keeps a pointer to the facts, so the later change to Rows[0] reaches the next
  // call.
  const TSeriesContext context{&facts, "Fotos", false};
  struct Case { const char* templ; std::vector<std::string> names; };
  // A dot in the template's own text starts the new extension: "<Ordner> #.<Jahr>x" gives "Fotos
  // 1.x", the year being empty. Without such a dot the file keeps its extension in its own case.
  const Case cases[] = {
      {"<Aufnahme> Urlaub ###", {"2026-12-24 Urlaub 001.jpg", "2026-12-25 Urlaub 002.JPG", "2027-01-01 Urlaub 003.mp3"}},
      // "." "#" "*" inside a placeholder belong to it.
      {"<Aufnahme:JJJJ.MM.TT>", {"2026.12.24.jpg", "2026.12.25.JPG", "2027.01.01.mp3"}},
      {"<Aufnahme:hh#mm*>", {"18#30*.jpg", "09#00*.JPG", "00#00*.mp3"}},
      {"<Kamera>_*", {"EOS 5D_IMG_1.jpg", "_IMG_2.JPG", "_lied.mp3"}},
      {"<Ordner> #.<Jahr>x", {"Fotos 1.x", "Fotos 2.x", "Fotos 3.x"}},
      {"<Titelnummer:###> <Interpret>", {" .jpg", "007 A-B.JPG", " .mp3"}},
      {"<Geändert:JJ>-#", {"27-1.jpg", "27-2.JPG", "27-3.mp3"}},
      {"<Breite>x<Höhe>", {"x.jpg", "x.JPG", "x.mp3"}},
      // A value put in is not searched again.
      {"<Kamera>", {"EOS 5D.jpg", ".JPG", ".mp3"}},
      // Empty base: the whole template, then its extension, placeholders filled in both.
      {".<Kamera>#", {".EOS 5D#.EOS 5D#", ".#.#", ".#.#"}},
      // Unknown names stay literal, as they always did.
      {"<Foo> #", {"<Foo> 1.jpg", "<Foo> 2.JPG", "<Foo> 3.mp3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyTemplate(c.templ, 1, series, context).Names, c.names) << c.templ;

  // Here the value itself holds the signs for old name and number; only the "#" written in the
  // template may turn into 1.
  facts.Rows[0].Camera = "a*#b";
  EXPECT_EQ(ApplyTemplate("<Kamera> #", 1, series, context).Names[0], "a*#b 1.jpg");
}

TEST(Placeholders, SaysWhichPlaceholderHadNoValue) {
  TFactsTable facts;
  facts.Rows[0] = photo({2026, 1, 1, 0, 0, 0}, "X");
  const std::vector<std::string> series = {"a.jpg", "b.jpg"};  // row 1: facts not known
  // Kamera stands twice in the template but is reported once, in the order of first appearance.
  const TSeriesNames result = ApplyTemplate("<Kamera> <Objektiv> <Kamera> #", 1, series, {&facts, "F", false});
  EXPECT_EQ(result.Missing[0], "Kein Wert für <Objektiv>");
  EXPECT_EQ(result.Missing[1], "Kein Wert für <Kamera>, <Objektiv>");
  // One empty message per file: a template without placeholders misses nothing, even for row 1
  // without facts.
  EXPECT_EQ(ApplyTemplate("IMG_#", 1, series, {&facts, "F", false}).Missing, std::vector<std::string>(2));
}

TEST(Placeholders, NumbersInTheOrderTaken) {
  TFactsTable facts;
  facts.Rows[0] = photo({2026, 12, 24, 12, 0, 0}, "B");
  facts.Rows[1] = photo({2026, 12, 24, 9, 0, 0}, "A");
  facts.Rows[2] = photo({2026, 12, 24, 12, 0, 0}, "B");  // the same time as row 0: after it
  facts.Rows[3] = photo({2026, 12, 23, 0, 0, 0}, "A");
  const std::vector<std::string> series = {"b1.jpg", "a1.jpg", "b2.jpg", "a0.jpg", "unbekannt.jpg"};
  // Names stay in list order and only the numbers follow the date: a0 from the 23rd gets 001, a1
  // at nine 002, b1 and b2 at noon 003 and 004. The file without facts comes last with 005.
  const TSeriesNames byDate = ApplyTemplate("<Aufnahme> Urlaub ###", 1, series, {&facts, "F", true});
  EXPECT_EQ(byDate.Names, (std::vector<std::string>{"2026-12-24 Urlaub 003.jpg", "2026-12-24 Urlaub 002.jpg",
                                                     "2026-12-24 Urlaub 004.jpg", "2026-12-23 Urlaub 001.jpg",
                                                     " Urlaub 005.jpg"}));
  // Without facts the ranks are simply the list order.
  EXPECT_EQ(RanksByDate(5, nullptr), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  // Numbering by date needs no placeholder in the template.
  EXPECT_EQ(ApplyTemplate("#", 10, series, {&facts, "F", true}).Names[3], "10.jpg");
}

}  // namespace
}  // namespace velkaro
