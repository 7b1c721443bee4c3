// Damaged and hostile bytes through the reader: no crash, no hang, no value
// made up. The fuzz target feeds random bytes the same way.
#include <gtest/gtest.h>

#include <random>

#include "fixtures/MetaFixtures.h"
#include "meta/ReadFacts.h"

namespace velkaro {
namespace {

TEST(DamagedFiles, EveryCutOfAPhotoReadsWithoutHarm) {
  const std::string photo = test::PhotoWithExif({"2026:12:24 18:30:05", "Canon", "EOS", "50mm", 6, std::string(300, 'T')});
  for (std::size_t size = 0; size < photo.size(); ++size) {
    const TFileFacts f = ReadFactsFromBytes(std::string_view(photo).substr(0, size), "a.jpg");
    // A cut file either gives what its metadata said or nothing of it.
    if (f.Taken) {
      EXPECT_EQ(*f.Taken, (TDateTime{2026, 12, 24, 18, 30, 5})) << size;
    }
    if (!f.Camera.empty()) {
      EXPECT_EQ(f.Camera, "EOS") << size;
    }
  }
  EXPECT_EQ(ReadFactsFromBytes(photo, "a.jpg").Camera, "EOS");
}

TEST(DamagedFiles, FlippedBytesAndNoiseReadWithoutHarm) {
  std::mt19937 random(29);
  const std::string photo = test::PhotoWithExif({"2026:12:24 18:30:05", "Canon", "EOS", "50mm", 6, std::string(300, 'T')});
  for (int round = 0; round < 300; ++round) {
    std::string bytes = photo;
    for (int flips = 0; flips < 8; ++flips)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    ReadFactsFromBytes(bytes, "a.jpg");
    std::string noise(random() % 512, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    for (const char* name : {"a.jpg", "a.mp3", "a.flac", "a.ogg", "a.m4a", "a.wav", "a.opus", "a.tif"})
      ReadFactsFromBytes(noise, name);
  }
  SUCCEED();  // the property is that every call above returns
}

}  // namespace
}  // namespace velkaro
