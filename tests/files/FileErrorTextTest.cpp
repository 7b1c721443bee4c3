/*
 * Checks how FileErrorText lays out two paths ahead of the error.
 */
#include "files/FileErrorText.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(FileErrorText, PutsFourCarriageReturnsAndNoLineFeedBetweenThePaths) {
  const std::string text = FileErrorText("/f/a", "/f/b", 0);
  // 16 characters: 4 + 4 + 2 + 4 + 2, stopping before the error's own text.
  EXPECT_EQ(text.substr(0, 16), "/f/a -> \r\r/f/b\r\r");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace velkaro
