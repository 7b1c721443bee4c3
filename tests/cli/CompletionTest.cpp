// The bash completion of velkaro-cli, sourced in a real bash: it offers the
// options the program's --help names and completes set files and folders.
#include <algorithm>

#include "cli/CliFixture.h"
#include "cli/CliOptions.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Sources the completion script in a real bash, calls its function for a given command line and
// compares the offers with what is expected. SetUp lays out a folder, two .flt files and a text
// file, so the cases can tell places that take a folder, a set file or any file. complete returns
// its offers sorted, so expected lists must be sorted too.
class CompletionTest : public CliFixture {
 protected:
  void SetUp() override {
    files.mkdir("Sets");
    files.write("Sets/a.flt");
    files.write("Gross.flt");
    files.write("notes.txt");
  }
  // What completing the last of words offers, sorted; words[0] is the program.
  Lines complete(const std::vector<std::string>& words) {
    // After bash -c and its script text, the next argument becomes $0, here the file to source,
    // and the rest become the words. For --set and an empty word that makes three words and a
    // COMP_CWORD of 2.
    std::vector<std::string> args{"-c",
                                  "source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _velkaro_cli; "
                                  "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                  VELKARO_COMPLETION_SCRIPT, program()};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<std::string> env = environment();
    env.insert(env.end(), {"LC_ALL=C", "PATH=/usr/bin:/bin"});
    const TProgramRun run = RunProgram("/bin/bash", args, env, files.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    Lines offered;
    // printf prints one empty line even when COMPREPLY is empty; dropping it turns "no offers"
    // into an empty list.
    for (const std::string& line : lines(run.Out))
      if (!line.empty()) offered.push_back(line);
    std::sort(offered.begin(), offered.end());
    return offered;
  }
};

TEST_F(CompletionTest, OffersEveryOptionOfTheHelp) {
  Lines options;
  for (const std::string& line : lines(cli::CliHelpText()))
    if (line.starts_with("  --") && line.size() > 4 && line[4] != ' ')
      options.push_back(line.substr(2, line.find(' ', 2) - 2));
  std::sort(options.begin(), options.end());
  // If the help's layout changed and no option were collected, an empty list could match an empty
  // completion; one known option rules that out.
  ASSERT_TRUE(std::find(options.begin(), options.end(), "--delete-start") != options.end());
  EXPECT_EQ(complete({"--"}), options);
}

TEST_F(CompletionTest, CompletesWhatEachPlaceTakes) {
  const std::pair<std::vector<std::string>, Lines> cases[] = {
      {{"--se"}, {"--series", "--set"}},
      {{"--set", ""}, {"Gross.flt", "Sets"}},
      {{"--save-set", "S"}, {"Sets"}},
      {{"--set", "Sets/"}, {"Sets/a.flt"}},
      {{"--plan", "n"}, {"notes.txt"}},
      {{""}, {"Sets"}},
      {{"--dry-run", "--number", ""}, {"Sets"}},
      {{"--only", ""}, {}},
      {{"--replace", ""}, {}},
  };
  for (const auto& [words, expected] : cases)
    EXPECT_EQ(complete(words), expected) << ::testing::PrintToString(words);
}

}  // namespace
}  // namespace velkaro::test
