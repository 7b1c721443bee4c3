#include "meta/ReadFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "support/TempDir.h"
#include "fixtures/MetaFixtures.h"
#include "meta/MetaDates.h"

namespace velkaro {
namespace {

using test::TPhotoExif;

TEST(ReadFacts, ReadsWhatEachPhotoHolds) {
  test::TempDir dir;
  const TPhotoExif full{"2026:12:24 18:30:05", "Canon", "Canon EOS 5D", "EF 50mm f/1.8", 1, {}};
  TPhotoExif turned = full;
  turned.Orientation = 6;  // a quarter turn: width and height swap
  struct Case {
    std::string name, bytes;
    std::optional<TDateTime> taken;
    std::string camera, make, lens;
    std::optional<int64_t> width, height;
  };
  const Case cases[] = {
      {"voll.jpg", test::PhotoWithExif(full), TDateTime{2026, 12, 24, 18, 30, 5}, "Canon EOS 5D", "Canon",
       "EF 50mm f/1.8", 16, 8},
      {"hoch.jpg", test::PhotoWithExif(turned), TDateTime{2026, 12, 24, 18, 30, 5}, "Canon EOS 5D", "Canon",
       "EF 50mm f/1.8", 8, 16},
      {"ohne.jpg", test::BareJpeg(24, 8), std::nullopt, "", "", "", 24, 8},
      // The offset stays unapplied: the time as the camera wrote it.
      {"xmp.jpg", test::PhotoWithXmpDate("2025-06-01T10:20:30+02:00"), TDateTime{2025, 6, 1, 10, 20, 30}, "", "",
       "", 8, 8},
      {"kaputt.jpg", test::PhotoWithExif(full).substr(0, 60), std::nullopt, "", "", "", std::nullopt, std::nullopt},
      {"text.jpg", "kein Bild", std::nullopt, "", "", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(test::WriteBytes(dir.file(c.name), c.bytes));
    const TFileFacts f = ReadFileFacts(dir.file(c.name));
    EXPECT_EQ(f.Taken, c.taken) << c.name;
    EXPECT_EQ(f.Camera, c.camera) << c.name;
    EXPECT_EQ(f.Make, c.make) << c.name;
    EXPECT_EQ(f.Lens, c.lens) << c.name;
    EXPECT_EQ(f.Width, c.width) << c.name;
    EXPECT_EQ(f.Height, c.height) << c.name;
    // Every regular file has its modification time, so <Aufnahme> always has a value.
    EXPECT_TRUE(f.Modified.has_value()) << c.name;
  }
}

TEST(ReadFacts, ReadsMusicTags) {
  test::TempDir dir;
  const std::string path = dir.file("lied.flac");
  ASSERT_TRUE(test::MakeTaggedFlac(path, {"Die Ärzte", "Album/1", "Westerland", "Punk", 1988, 3}));
  const TFileFacts f = ReadFileFacts(path);
  EXPECT_EQ(f.Artist, "Die \xC3\x84rzte");
  EXPECT_EQ(f.Album, "Album/1");  // made fit for a name only when put in
  EXPECT_EQ(f.Title, "Westerland");
  EXPECT_EQ(f.Genre, "Punk");
  EXPECT_EQ(f.Year, 1988);
  EXPECT_EQ(f.Track, 3);
  EXPECT_FALSE(f.Taken.has_value());
}

TEST(ReadFacts, NoFileNoFacts) {
  test::TempDir dir;
  EXPECT_EQ(ReadFileFacts(dir.file("fehlt.jpg")), TFileFacts{});
  EXPECT_EQ(ReadFileFacts(dir.path()), TFileFacts{});  // a folder is no file
}

TEST(MetaDates, ReadsTheDateTextsOfExifAndXmp) {
  struct Case { const char* text; std::optional<TDateTime> time; };
  const Case cases[] = {
      {"2026:12:24 18:30:05", TDateTime{2026, 12, 24, 18, 30, 5}},
      {"2026-12-24T18:30:05.12+01:00", TDateTime{2026, 12, 24, 18, 30, 5}},
      {"2026-12-24T18:30", TDateTime{2026, 12, 24, 18, 30, 0}},
      {"2026-12-24", TDateTime{2026, 12, 24, 0, 0, 0}},
      {"0000:00:00 00:00:00", std::nullopt},  // what cameras write for "not set"
      {"2026:13:01 00:00:00", std::nullopt},
      {"2026:12:24 25:00:00", std::nullopt},
      {"    :  :     :  :  ", std::nullopt},
      {"2026", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMetaDate(c.text), c.time) << c.text;
}

}  // namespace
}  // namespace velkaro

namespace velkaro {
namespace {

// The quarter-hour shortcut gives what localtime_r gives, across daylight
// saving changes and in zones with odd offsets. Each zone on a thread of its
// own, as each reading thread keeps its own last quarter.
TEST(MetaDates, LocalTimeAgreesWithTheCLibrary) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  for (const char* zone : {"Europe/Berlin", "Asia/Kathmandu", "Australia/Lord_Howe", "America/St_Johns", "UTC"}) {
    setenv("TZ", zone, 1);
    tzset();
    std::thread([zone] {
      // Around the spring change of 2026 in Europe, then a year in steps of 7 minutes 13 seconds.
      for (long long t = 1'774'700'000; t < 1'774'700'000 + 366LL * 86'400; t += 433) {
        const std::time_t seconds = static_cast<std::time_t>(t);
        std::tm local{};
        localtime_r(&seconds, &local);
        const TDateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour,        local.tm_min,     local.tm_sec};
        ASSERT_EQ(LocalTime(t), expected) << zone << " " << t;
      }
    }).join();
  }
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace velkaro
