#pragma once
// The real velkaro-cli over temporary folders: a copy of the program in a
// folder of its own (so no Set left beside the build's programs counts), a
// home folder whose configuration folder the test may fill, and the folder the
// program works on.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "cli/RunProgram.h"
#include "support/TempDir.h"

namespace velkaro::test {

class CliFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // velkaro-cli with args, messages in English unless locale says otherwise.
  TProgramRun cli(const std::vector<std::string>& args, const std::string& locale = "C",
                  const std::string& workingFolder = {}) const;
  // The program cli() runs, and the environment it gets (without a locale).
  static std::string program();
  std::vector<std::string> environment() const;
  // Where the window program's files go for this test's home.
  std::string configFolder() const;

  // Every file and folder below the work folder, relative, folders ending in
  // "/", sorted.
  std::vector<std::string> tree() const;

  static std::vector<std::string> lines(const std::string& out);

  TempDir home;
  TempDir files;  // the folder velkaro-cli works on

 private:
  static std::unique_ptr<TempDir> programFolder_;
};

// A line's fields split at its TABs, the escapes taken back.
std::vector<std::string> Fields(const std::string& line);

}  // namespace velkaro::test
