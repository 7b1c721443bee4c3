// What the dry run promises is what the real run does: random hostile Sets,
// series templates and folders (delimiters, dots, NUL cut off by the set
// file, very long texts, both subfolder modes, folders only, links inside F
// to folders outside, read-only subfolders for a user without root's
// rights), each run by velkaro-cli twice over copies of one folder: first
// with --dry-run, then for real. Per row the two status words are the same,
// the folder afterwards holds exactly what the "ok" rows say, and nothing
// outside it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliFixture.h"
#include "files/SandboxListing.h"
#include "files/Unprivileged.h"
#include "persist/SetFile.h"
#include "support/TempDir.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Strings = std::vector<std::string>;

constexpr int kSeeds = 1000;

template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}
bool Chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

// Every file and folder below root, relative, with its content ("<folder>",
// "<link>" for the others).
std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).string();
    std::string content = it->is_symlink() ? "<link>" : it->is_directory() ? "<folder>" : "";
    if (content.empty()) test::ReadWholeFile(it->path().string(), content);
    tree[relative] = content;
  }
  return tree;
}

void MakeFolder(const TempDir& sandbox, std::mt19937& random, int seed) {
  static const char* const kBases[] = {"a", "b", "ab", "a-b", "x-y", "-x", "x..", "aab", "Urlaub", "a b", "..x", "x.", "-"};
  static const char* const kExtensions[] = {".txt", ".jpg", "", "."};
  sandbox.mkdir("outside");
  sandbox.write("outside/keep.txt", "outside");
  sandbox.mkdir("F");
  const int count = std::uniform_int_distribution<int>(3, 8)(random);
  for (int i = 0; i < count; ++i) {
    const std::string name = std::string(Pick(random, kBases)) + Pick(random, kExtensions);
    if (!test::Exists(sandbox.file("F/" + name))) sandbox.write("F/" + name, "seed " + std::to_string(seed) + " " + name);
  }
  if (Chance(random, 0.2)) sandbox.write("F/" + std::string(200, 'l') + ".txt", "long");
  static const char* const kOthers[] = {"a", "b", "ab", "Urlaub", "x", "y", "xy"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = Pick(random, kOthers);
    const std::string path = sandbox.file("F/" + name);
    if (fs::exists(fs::symlink_status(path))) continue;
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (kind == 0) {
      EXPECT_EQ(::symlink("../outside", path.c_str()), 0);
    } else if (kind == 1) {
      EXPECT_EQ(::symlink("nowhere", path.c_str()), 0);
    } else {
      sandbox.mkdir("F/" + name);
      if (kind == 3) ::chmod(path.c_str(), 0555);
    }
  }
}

TRenameSet RandomSet(std::mt19937& random) {
  static const std::pair<std::string, std::string> kSwaps[] = {
      {"", ""}, {"-", "/"}, {"ab", "./"}, {"ab", ".."}, {"a", "/"}, {"x", "."}, {"b", std::string("\0", 1)}, {"ab", "ba"}};
  static const char* const kKills[] = {"", "", "x", "-", "ab", "."};
  TRenameSet set;
  ResetSet(set);
  const auto& swap = Pick(random, kSwaps);
  set.ER = swap.first;
  set.DU = swap.second;
  set.KillChar = Pick(random, kKills);
  set.KillAnfang = Chance(random, 0.2) ? "x" : "";
  set.LoescheAnfang = Chance(random, 0.2) ? 1 : 0;
  set.Upper = Chance(random, 0.2);
  set.AutoNum = Chance(random, 0.2);
  set.AutoVerzeichnis = Chance(random, 0.6);
  set.Umbenennen = Chance(random, 0.7);
  if (Chance(random, 0.1)) set.DU = set.ER = std::string(300, 'a');  // longer than any name
  return set;
}

Strings LinesOf(const std::string& out) {
  Strings lines;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(out.substr(start, end - start));
  return lines;
}

// The status word of an output line.
std::string StatusOf(const std::string& line) {
  const Strings fields = test::Fields(line);
  const std::string status = fields.size() > 2 ? fields[2] : "<" + line + ">";
  return status.substr(0, status.find(':'));
}

class DryRunPromise {
 public:
  explicit DryRunPromise(int seed) : seed_(seed), random_(static_cast<std::mt19937::result_type>(seed)) {}

  // What did not hold, empty when everything did.
  std::string Run() {
    TempDir home, sets;
    MakeFolder(sandbox_, random_, seed_);
    const TRenameSet set = RandomSet(random_);
    const std::string setFile = sets.file("set.flt");
    SaveSet(setFile, set);
    Strings args;
    const int mode = std::uniform_int_distribution<int>(0, 3)(random_);
    if (mode == 1) args = {"--folders-only", "--set", setFile};
    if (mode == 2) {
      static const char* const kTemplates[] = {"#", "/tmp/abs-#", "../#", "a/#", "*", ".", "..", "* #", "x-#"};
      args = {"--series", Pick(random_, kTemplates)};
    }
    if (mode == 0 || mode == 3) args = {"--set", setFile};
    const std::string folder = sandbox_.file("F");
    const auto before = TreeOf(folder);
    const auto outside = test::OutsideOf(sandbox_.path(), folder);
    const std::vector<std::string> env = {"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path(), "LC_ALL=C"};
    Strings dryArgs = args;
    dryArgs.push_back("--dry-run");
    dryArgs.push_back(folder);
    args.push_back(folder);
    const test::TProgramRun dry = test::RunProgram(VELKARO_CLI_BINARY, dryArgs, env);
    if (TreeOf(folder) != before) return fail("the dry run changed the folder");
    const test::TProgramRun real = test::RunProgram(VELKARO_CLI_BINARY, args, env);
    const Strings dryLines = LinesOf(dry.Out), realLines = LinesOf(real.Out);
    if (dryLines.size() != realLines.size()) return fail("rows differ:\n" + dry.Out + "--\n" + real.Out + real.Err);
    std::string problems;
    for (std::size_t i = 0; i < dryLines.size(); ++i) {
      if (StatusOf(dryLines[i]) != StatusOf(realLines[i]))
        problems += "\n  dry: " + dryLines[i] + "\n  real: " + realLines[i];
    }
    if (dry.Status != real.Status) problems += "\n  exit " + std::to_string(dry.Status) + " != " + std::to_string(real.Status);
    if (test::OutsideOf(sandbox_.path(), folder) != outside) problems += "\n  something outside F changed";
    if (const std::string tree = checkTree(before, realLines, mode == 1); !tree.empty()) problems += tree;
    return problems.empty() ? "" : fail(problems + "\n  (" + real.Err + ")");
  }

 private:
  std::string fail(const std::string& what) const { return "seed " + std::to_string(seed_) + ": " + what + "\n"; }

  // The folder after the real run is the folder before with exactly the ok
  // rows carried out.
  // All sources leave before any target is filled: a chain or a cycle of ok
  // rows moves every file by the folder as it was before.
  std::string checkTree(std::map<std::string, std::string> expected, const Strings& lines, bool foldersOnly) const {
    const std::map<std::string, std::string> before = expected;
    std::vector<std::pair<std::string, std::string>> arrivals;  // target, content
    for (const std::string& line : lines) {
      const Strings fields = test::Fields(line);
      if (fields.size() < 3 || fields[2] != "ok") continue;
      if (foldersOnly) {
        const std::string made = fields[1].substr(0, fields[1].rfind('/'));
        expected[made] = "<folder>";
        continue;
      }
      const auto source = before.find(fields[0]);
      if (source == before.end()) return "\n  an ok row's source was not there: " + line;
      expected.erase(fields[0]);
      arrivals.emplace_back(fields[1], source->second);
    }
    for (const auto& [target, content] : arrivals) {
      if (const auto cut = target.rfind('/'); cut != std::string::npos) expected[target.substr(0, cut)] = "<folder>";
      expected[target] = content;
    }
    const auto after = TreeOf(sandbox_.file("F"));
    if (after == expected) return "";
    std::string differences;
    for (const auto& [path, content] : after)
      if (!expected.contains(path) || expected.at(path) != content) differences += " +" + path;
    for (const auto& [path, content] : expected)
      if (!after.contains(path)) differences += " -" + path;
    return "\n  the folder is not what the ok rows say:" + differences;
  }

  int seed_;
  std::mt19937 random_;
  TempDir sandbox_;
};

TEST(DryRunPromiseTest, TheDryRunsStatusesAreTheRealRunsAndTheFolderHoldsWhatTheyPromise) {
  const std::string problems = test::WithPermissionChecks([] {
    std::string all;
    for (int seed = 1; seed <= kSeeds && all.size() < 20000; ++seed) all += DryRunPromise(seed).Run();
    return all;
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace velkaro
