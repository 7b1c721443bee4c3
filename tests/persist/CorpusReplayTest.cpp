// Replays the fuzz corpora: every set file decodes or fails with the read
// error, and every profile file takes a written value back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persist/FuzzChecks.h"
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
    EXPECT_EQ(test::CheckSetFileInput(content), "") << file;
  }
}

TEST(CorpusReplay, ProfileFilesCarryWrittenValues) {
  const std::vector<std::string> files = CorpusFiles("corpus-profile");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    std::string input;
    ASSERT_TRUE(test::ReadWholeFile(file, input));
    EXPECT_EQ(test::CheckProfileInput(input), "") << file;
  }
}

}  // namespace
}  // namespace velkaro
