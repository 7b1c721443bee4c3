// Replays the fuzz corpora: every set file decodes or fails with the read
// error, and every profile file takes a written value back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persist/PersistError.h"
#include "persist/SetFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

std::vector<std::string> CorpusFiles(const std::string& name) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VELKARO_TEST_DATA) + "/" + name))
    files.push_back(entry.path().string());
  return files;
}

TEST(CorpusReplay, SetFilesDecodeOrFailCleanly) {
  const std::vector<std::string> files = CorpusFiles("corpus-setfile");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    std::string content;
    ASSERT_TRUE(test::ReadWholeFile(file, content));
    TRenameSet set;
    TRenameSetTarget target(set);
    try {
      DecodeSet(content, target);
    } catch (const EPersistError& e) {
      EXPECT_STREQ(e.what(), "Stream-Read-Fehler") << file;
      continue;
    }
    for (const std::string* text : {&set.KillAnfang, &set.KillEnde, &set.KillChar, &set.ER, &set.DU})
      EXPECT_TRUE(IsValidUtf8(*text)) << file;
    TRenameSet again;
    TRenameSetTarget againTarget(again);
    DecodeSet(EncodeSet(set), againTarget);
    EXPECT_EQ(again, set) << file;
  }
}

// As the fuzz target: the bytes up to the first NUL are a value, the rest the file.
TEST(CorpusReplay, ProfileFilesCarryWrittenValues) {
  const std::vector<std::string> files = CorpusFiles("corpus-profile");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    std::string input;
    ASSERT_TRUE(test::ReadWholeFile(file, input));
    const auto split = input.find('\0');
    const std::string value = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string text = split == std::string::npos ? input : input.substr(split + 1);

    TProfileFile profile = TProfileFile::Parse(text);
    const TProfileKeys otherBefore = profile.ReadSection("Other");
    profile.WriteString("Initialisierung", "Path", value);
    profile.ReplaceSection("RenameList", {{"1", value}, {"2", "#"}});

    const TProfileFile reread = TProfileFile::Parse(profile.Serialize());
    EXPECT_EQ(reread.ReadString("Initialisierung", "Path"), value) << file;
    EXPECT_EQ(reread.ReadSection("RenameList"), (TProfileKeys{{"1", value}, {"2", "#"}})) << file;
    EXPECT_EQ(reread.ReadSection("Other"), otherBefore) << file;
  }
}

}  // namespace
}  // namespace velkaro
