// velkaro-cli --series with values from the files and --by-date, on photos
// and music the test makes.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/CliFixture.h"
#include "fixtures/MetaFixtures.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Runs velkaro-cli with --series over photos and music made on the spot, then checks the
// tab-separated rows it prints, its exit status and the files left in the folder. Each photo case
// runs twice, first with --dry-run and then for real, and both runs must print the same rows. All
// photo cases share one folder, so it has to be emptied before makePhotos fills it again.
class CliSeriesFactsTest : public CliFixture {
 protected:
  // The list shows a, b, c; b was taken first, then a, then c (its date in XMP only).
  void makePhotos() {
    ASSERT_TRUE(WriteBytes(files.file("a.jpg"), PhotoWithExif({"2026:12:24 18:00:00", "Canon", "EOS R", "", 0, {}})));
    ASSERT_TRUE(WriteBytes(files.file("b.jpg"), PhotoWithExif({"2026:12:24 09:30:00", "Nikon", "Z6", "", 0, {}})));
    ASSERT_TRUE(WriteBytes(files.file("c.jpg"), PhotoWithXmpDate("2026-12-25T08:00:00")));
  }
};

TEST_F(CliSeriesFactsTest, NamesASeriesAfterTheFilesValues) {
  struct Case { const char* label; Lines args; Lines expected; };
  // Rows keep the list order a, b, c even with --by-date; only the numbers follow the dates: b at
  // 09:30 gets 001, a at 18:00 gets 002 and c, a day later, 003. c.jpg has no camera value, so its
  // <Kamera> is empty and the new name begins with the template's space.
  const Case cases[] = {
      {"by date", {"--series", "<Aufnahme> Urlaub ###", "--by-date"},
       {"a.jpg\t2026-12-24 Urlaub 002.jpg\tok", "b.jpg\t2026-12-24 Urlaub 001.jpg\tok",
        "c.jpg\t2026-12-25 Urlaub 003.jpg\tok"}},
      {"list order", {"--series", "<Aufnahme> Urlaub ###"},
       {"a.jpg\t2026-12-24 Urlaub 001.jpg\tok", "b.jpg\t2026-12-24 Urlaub 002.jpg\tok",
        "c.jpg\t2026-12-25 Urlaub 003.jpg\tok"}},
      {"camera and time", {"--series", "<Kamera> <Aufnahme:hh.mm>"},
       {"a.jpg\tEOS R 18.00.jpg\tok", "b.jpg\tZ6 09.30.jpg\tok", "c.jpg\t 08.00.jpg\tok"}},
      {"by date, no placeholder", {"--series", "Bild #", "--by-date"},
       {"a.jpg\tBild 2.jpg\tok", "b.jpg\tBild 1.jpg\tok", "c.jpg\tBild 3.jpg\tok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The case before left its files under new names; they would be listed and numbered along with
    // the fresh photos.
    for (const std::string& name : tree()) std::remove(files.file(name).c_str());
    makePhotos();
    Lines dryArgs = c.args;
    dryArgs.insert(dryArgs.begin(), "--dry-run");
    dryArgs.push_back(files.path());
    const TProgramRun dry = cli(dryArgs);
    EXPECT_EQ(dry.Status, 0) << dry.Err;
    EXPECT_EQ(lines(dry.Out), c.expected);

    Lines args = c.args;
    args.push_back(files.path());
    const TProgramRun run = cli(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(lines(run.Out), c.expected);
    // Field 1 of a row is the new name, so this proves the files really moved and were not just
    // reported.
    for (const std::string& line : c.expected) EXPECT_TRUE(Exists(files.file(Fields(line)[1]))) << line;
  }
}

TEST_F(CliSeriesFactsTest, NamesMusicAfterItsTags) {
  if (!MakeTaggedFlac(files.file("x.flac"), {"Kraftwerk", "Computerwelt", "Taschenrechner", "", 1981, 4}))
    GTEST_SKIP() << "sox cannot make a FLAC file here";
  const TProgramRun run = cli({"--series", "<Titelnummer:##> <Interpret> - <Titel> (<Jahr>)", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(tree(), (Lines{"04 Kraftwerk - Taschenrechner (1981).flac"}));
}

TEST_F(CliSeriesFactsTest, ByDateBelongsToTheSeries) {
  files.write("a.jpg");
  // Without --series the option is an error: status 2, the option named in the message, and a.jpg
  // left alone.
  const TProgramRun run = cli({"--by-date", files.path()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("--by-date"), std::string::npos) << run.Err;
  EXPECT_EQ(tree(), (Lines{"a.jpg"}));
}

TEST_F(CliSeriesFactsTest, HelpListsThePlaceholders) {
  const TProgramRun run = cli({"--help"});
  EXPECT_EQ(run.Status, 0);
  for (const char* word : {"--by-date", "<Aufnahme>", "<Geändert>", "<Kamera>", "<Objektiv>", "<Höhe>", "<Titelnummer>",
                           "<Ordner>", "JJJJ"})
    EXPECT_NE(run.Out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace velkaro::test
