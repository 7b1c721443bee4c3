/*
 * Starts a private copy of velkaro-cli in a controlled environment and turns what it prints and
 * leaves behind into values a test can compare. The copy is made once for a suite and shared by
 * its tests, so program() and cli() work only between SetUpTestSuite and TearDownTestSuite. A
 * run's output goes through lines() and then Fields(), while tree() reads the work folder afresh
 * on each call.
 */
#include "cli/CliFixture.h"

#include <algorithm>
#include <filesystem>

namespace velkaro::test {

namespace fs = std::filesystem;

std::unique_ptr<TempDir> CliFixture::programFolder_;

void CliFixture::SetUpTestSuite() {
  programFolder_ = std::make_unique<TempDir>();
  fs::copy_file(VELKARO_CLI_BINARY, programFolder_->file("velkaro-cli"));
}

void CliFixture::TearDownTestSuite() { programFolder_.reset(); }

std::string CliFixture::program() { return programFolder_->file("velkaro-cli"); }

std::vector<std::string> CliFixture::environment() const {
  std::vector<std::string> env{"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.file("config")};
#ifdef VELKARO_LOCALE_DIR
  env.push_back("LOCPATH=" VELKARO_LOCALE_DIR);  // the German locale the test run built
#endif
  return env;
}

TProgramRun CliFixture::cli(const std::vector<std::string>& args, const std::string& locale,
                            const std::string& workingFolder) const {
  std::vector<std::string> env = environment();
  env.push_back("LC_ALL=" + locale);
  return RunProgram(program(), args, env, workingFolder);
}

std::string CliFixture::configFolder() const { return home.file("config/velkaro"); }

std::vector<std::string> CliFixture::tree() const {
  std::vector<std::string> result;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(files.path())) {
    std::string relative = fs::relative(entry.path(), files.path()).string();
    // Added before sorting, so it counts in the order: "a.txt" comes before "a/".
    if (entry.is_directory()) relative += '/';
    result.push_back(relative);
  }
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<std::string> CliFixture::lines(const std::string& out) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    result.push_back(out.substr(start, end - start));
  // Marks an unfinished last line so that no comparison passes by accident: "a\nb" gives "a" and
  // "b<no line end>".
  if (start < out.size()) result.push_back(out.substr(start) + "<no line end>");
  return result;
}

std::vector<std::string> Fields(const std::string& line) {
  // Starts with one empty field, so an empty line has one field and two TABs make three.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      // Only a raw TAB separates; an escaped one is put back into its field below.
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace velkaro::test
