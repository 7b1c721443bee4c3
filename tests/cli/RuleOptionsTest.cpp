// The rules as options of velkaro-cli: each one does what the same field of a
// set file does, over the Set loaded first, a later option over an earlier
// one; --save-set writes what the window saves.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "cli/CliFixture.h"
#include "cli/RuleOptions.h"
#include "persist/SetFile.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Renames in place; each case adds its rule.
TRenameSet InPlace() {
  TRenameSet set;
  ResetSet(set);
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  return set;
}

class RuleOptionsTest : public CliFixture {
 protected:
  void SetUp() override {
    files.write("CamelCase.txt");
    files.write("ab cd.txt");
    files.write("foto_2003-07.jpg");
  }
  std::string writeSet(const std::string& name, const TRenameSet& set) {
    const std::string path = home.file(name);
    SaveSet(path, set);
    return path;
  }
  TProgramRun dryRun(std::vector<std::string> args) {
    args.insert(args.begin(), "--dry-run");
    args.push_back(files.path());
    return cli(args);
  }
};

// The lines sorted byte by byte; the list's own order is not the point here.
Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct RuleCase {
  std::vector<std::string> Args;
  std::function<void(TRenameSet&)> Field;  // the same rule in a set file
  Lines Expected;                          // the dry run's lines
};

const Lines kUpper{"CamelCase.txt\tCAMELCASE.txt\tok", "ab cd.txt\tAB CD.txt\tok",
                   "foto_2003-07.jpg\tFOTO_2003-07.jpg\tok"};
const Lines kAllSame{"CamelCase.txt\tCamelCase.txt\tsame", "ab cd.txt\tab cd.txt\tsame",
                     "foto_2003-07.jpg\tfoto_2003-07.jpg\tsame"};

TEST_F(RuleOptionsTest, EachOptionDoesWhatItsFieldInASetFileDoes) {
  const RuleCase cases[] = {
      {{"--delete-start", "2"}, [](TRenameSet& s) { s.LoescheAnfang = 2; },
       {"CamelCase.txt\tmelCase.txt\tok", "ab cd.txt\tcd.txt\tok", "foto_2003-07.jpg\tto_2003-07.jpg\tok"}},
      // Not stored in a set file: only the option can bring it.
      {{"--delete-end", "2"}, nullptr,
       {"CamelCase.txt\tCamelCa.txt\tok", "ab cd.txt\tab.txt\tok", "foto_2003-07.jpg\tfoto_2003-.jpg\tok"}},
      {{"--cut-to", "_"}, [](TRenameSet& s) { s.KillAnfang = "_"; },
       {kAllSame[0], kAllSame[1], "foto_2003-07.jpg\t2003-07.jpg\tok"}},
      {{"--cut-from=-"}, [](TRenameSet& s) { s.KillEnde = "-"; },
       {kAllSame[0], kAllSame[1], "foto_2003-07.jpg\tfoto_2003.jpg\tok"}},
      {{"--remove", "a"}, [](TRenameSet& s) { s.KillChar = "a"; },
       {"CamelCase.txt\tCmelCse.txt\tok", "ab cd.txt\tb cd.txt\tok", kAllSame[2]}},
      {{"--replace", "-c", ".X"}, [](TRenameSet& s) { s.ER = "-c", s.DU = ".X"; },
       {kAllSame[0], "ab cd.txt\tab Xd.txt\tok", "foto_2003-07.jpg\tfoto_2003.07.jpg\tok"}},
      {{"--space-after", "2"}, [](TRenameSet& s) { s.InsertSpace = 2; },
       {"CamelCase.txt\tCa melCase.txt\tok", "ab cd.txt\tab  cd.txt\tok", "foto_2003-07.jpg\tfo to_2003-07.jpg\tok"}},
      {{"--split-capitals"}, [](TRenameSet& s) { s.Trennen = true; },
       {"CamelCase.txt\tCamel Case.txt\tok", kAllSame[1], kAllSame[2]}},
      {{"--capitalise"}, [](TRenameSet& s) { s.gross = true; },
       {kAllSame[0], "ab cd.txt\tAb Cd.txt\tok", "foto_2003-07.jpg\tFoto_2003-07.jpg\tok"}},
      {{"--upper"}, [](TRenameSet& s) { s.Upper = true; }, kUpper},
      {{"--first-word-last"}, [](TRenameSet& s) { s.Tauschen = true; },
       {kAllSame[0], "ab cd.txt\tcd ab.txt\tok", kAllSame[2]}},
      {{"--number"}, [](TRenameSet& s) { s.AutoNum = true; },
       {"CamelCase.txt\tCamelCase 001.txt\tok", "ab cd.txt\tab cd 001.txt\tok",
        "foto_2003-07.jpg\tfoto_2003-07 001.jpg\tok"}},
      {{"--number", "2"}, [](TRenameSet& s) { s.AutoNum = true, s.ChangeNum = 2; },
       {"CamelCase.txt\tCamelCase 01.txt\tok", "ab cd.txt\tab cd 01.txt\tok",
        "foto_2003-07.jpg\tfoto_2003-07 01.jpg\tok"}},
      {{"--subfolders"}, [](TRenameSet& s) { s.AutoVerzeichnis = true; },
       {"CamelCase.txt\tCamelCase/CamelCase.txt\tok", "ab cd.txt\tab cd/ab cd.txt\tok",
        "foto_2003-07.jpg\tfoto_2003-07/foto_2003-07.jpg\tok"}},
      // A later option wins over an earlier one.
      {{"--subfolders", "--no-subfolders", "--upper"}, [](TRenameSet& s) { s.Upper = true; }, kUpper},
      {{"--keep-names", "--upper"}, [](TRenameSet& s) { s.Upper = true, s.Umbenennen = false; }, kAllSame},
      {{"--keep-names", "--rename", "--upper"}, [](TRenameSet& s) { s.Upper = true; }, kUpper},
      {{"--delete-start", "5", "--delete-start", "0", "--upper"}, [](TRenameSet& s) { s.Upper = true; }, kUpper},
  };
  const std::string base = writeSet("base.flt", InPlace());
  for (const RuleCase& c : cases) {
    const std::string label = ::testing::PrintToString(c.Args);
    std::vector<std::string> args{"--set", base};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TProgramRun byOption = dryRun(args);
    EXPECT_EQ(byOption.Status, 0) << label << byOption.Err;
    EXPECT_EQ(Sorted(lines(byOption.Out)), c.Expected) << label;
    if (!c.Field) continue;
    TRenameSet set = InPlace();
    c.Field(set);
    const TProgramRun bySet = dryRun({"--set", writeSet("case.flt", set)});
    EXPECT_EQ(bySet.Status, 0) << label << bySet.Err;
    EXPECT_EQ(Sorted(lines(bySet.Out)), c.Expected) << label;
  }
  // A new option belongs in the table above.
  for (const cli::TRuleOption& option : cli::kRuleOptions) {
    const bool tried = std::any_of(std::begin(cases), std::end(cases), [&](const RuleCase& c) {
      return std::any_of(c.Args.begin(), c.Args.end(),
                         [&](const std::string& word) { return word.starts_with(option.Name); });
    });
    EXPECT_TRUE(tried) << option.Name << " has no case";
  }
}

TEST_F(RuleOptionsTest, OptionsApplyOverTheStandardSetAndOverSetFiles) {
  TRenameSet upper = InPlace();
  upper.Upper = true;
  const Lines expected{"CamelCase.txt\tCAMELCASE 01.txt\tok", "ab cd.txt\tAB CD 01.txt\tok",
                       "foto_2003-07.jpg\tFOTO_2003-07 01.jpg\tok"};
  const TProgramRun bySetFile = dryRun({"--set", writeSet("Gross.flt", upper), "--number", "2"});
  EXPECT_EQ(bySetFile.Status, 0) << bySetFile.Err;
  EXPECT_EQ(Sorted(lines(bySetFile.Out)), expected);

  std::filesystem::create_directories(configFolder());
  SaveSet(configFolder() + "/Standard.flt", upper);
  const TProgramRun byStandard = dryRun({"--number", "2"});
  EXPECT_EQ(byStandard.Status, 0) << byStandard.Err;
  EXPECT_EQ(Sorted(lines(byStandard.Out)), expected);

  // The real run renames as the dry run said.
  const TProgramRun run = cli({"--number", "2", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(tree(), (Lines{"AB CD 01.txt", "CAMELCASE 01.txt", "FOTO_2003-07 01.jpg"}));
}

TEST_F(RuleOptionsTest, ValuesOutsideTheWindowsRangesAreRefused) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--delete-start", "100"}, "--delete-start: 100 ist keine ganze Zahl von 0 bis 99"},
      {{"--delete-end", "-1"}, "--delete-end: -1 ist keine ganze Zahl von 0 bis 99"},
      {{"--space-after", "101"}, "--space-after: 101 ist keine ganze Zahl von 0 bis 100"},
      {{"--space-after", "zwei"}, "--space-after: zwei ist keine ganze Zahl von 0 bis 100"},
      {{"--number=0"}, "--number: 0 ist keine ganze Zahl von 1 bis 30"},
      {{"--number", "31"}, "--number: 31 ist keine ganze Zahl von 1 bis 30"},
      {{"--upper=ja"}, "Option --upper nimmt keinen Wert"},
      {{files.path(), "--replace", "a"}, "Option --replace braucht zwei Werte"},
      {{"--upper", "--series", "#"}, "Option --upper gilt nicht mit --series"},
      {{"--remove", "x", "--undo"}, "Option --remove gilt nicht mit --undo"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> line = args;
    if (line.front() != files.path()) line.push_back(files.path());
    const TProgramRun run = cli(line);
    EXPECT_EQ(run.Status, 2) << message;
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(tree(), (Lines{"CamelCase.txt", "ab cd.txt", "foto_2003-07.jpg"}));
}

TEST_F(RuleOptionsTest, SaveSetWritesWhatTheWindowSavesAndLoads) {
  TRenameSet base = InPlace();
  base.KillChar = "x";
  base.ChangeTime = 2500;  // no option touches what only steers the window
  const std::string path = home.file("Neu.flt");
  const TProgramRun run = cli({"--set", writeSet("base.flt", base), "--save-set", path, "--upper", "--number", "4",
                               "--cut-to", "ä_", "--replace", "ab", "cd", "--space-after", "3", "--subfolders"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  TRenameSet expected = base;
  expected.Upper = expected.AutoNum = expected.AutoVerzeichnis = true;
  expected.ChangeNum = 4;
  expected.KillAnfang = "ä_";
  expected.ER = "ab";
  expected.DU = "cd";
  expected.InsertSpace = 3;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, EncodeSet(expected));
  TRenameSet loaded;
  TRenameSetTarget target(loaded);
  LoadSet(path, target);
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(tree(), (Lines{"CamelCase.txt", "ab cd.txt", "foto_2003-07.jpg"}));

  // It composes a Set and names no folder.
  const TProgramRun withFolder = cli({"--save-set", path, files.path()});
  EXPECT_EQ(withFolder.Status, 2);
  const TProgramRun unwritable = cli({"--save-set", home.file("none/x.flt"), "--upper"});
  EXPECT_EQ(unwritable.Status, 2);
  EXPECT_NE(unwritable.Err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.Err;
}

}  // namespace
}  // namespace velkaro::test
