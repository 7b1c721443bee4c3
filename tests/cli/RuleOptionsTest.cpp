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
  // Reset first, then the two fields, so that they hold. With Umbenennen false the names would
  // stay as they are, and with AutoVerzeichnis true each file would go into a folder named after
  // it; the --keep-names and --subfolders cases show both.
  ResetSet(set);
  set.Umbenennen = true;
  set.AutoVerzeichnis = false;
  return set;
}

// Runs rules as options and as set files over the same three names, so that the printed lines can
// be compared directly. Set files go to home, which keeps them out of the listed folder.
class RuleOptionsTest : public CliFixture {
 protected:
  void SetUp() override {
    // The three names differ in what a rule can take hold of: inner capitals, a blank, and an
    // underscore with digits and a hyphen. Many rules therefore change one name and leave another,
    // which shows both sides in one run.
    files.write("CamelCase.txt");
    files.write("ab cd.txt");
    files.write("foto_2003-07.jpg");
  }
  // Returns the path, ready to follow --set. Writing the same name again replaces the set, which
  // the case loop relies on with case.flt.
  std::string writeSet(const std::string& name, const TRenameSet& set, const TMoreRules& more = {}) {
    const std::string path = home.file(name);
    SaveSet(path, set, more);
    return path;
  }
  // Takes its own copy of the words because it adds to them. The folder goes last, so a bare
  // --number stands directly before it; the path must not be taken as that option's value.
  TProgramRun dryRun(std::vector<std::string> args) {
    args.insert(args.begin(), "--dry-run");
    args.push_back(files.path());
    return cli(args);
  }
};

// The lines sorted byte by byte; the list's own order is not the point here.
Lines Sorted(Lines lines) {
  // Capitals sort before small letters by byte, so CamelCase.txt leads, then ab cd.txt, then
  // foto_2003-07.jpg. Expected lines have to be written in that order.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// One rule in up to three forms. Where Field and More are both empty, the rule has no counterpart
// in a set file and just the option is run.
struct RuleCase {
  std::vector<std::string> Args;
  std::function<void(TRenameSet&)> Field;  // the same rule in a set file
  Lines Expected;                          // the dry run's lines
  std::function<void(TMoreRules&)> More = nullptr;  // the same rule beside the Set in a set file
};

// The extension keeps its small letters: the rules work on the name before it.
const Lines kUpper{"CamelCase.txt\tCAMELCASE.txt\tok", "ab cd.txt\tAB CD.txt\tok",
                   "foto_2003-07.jpg\tFOTO_2003-07.jpg\tok"};
// Cases pick single lines by index for the names their rule leaves alone: 0 is CamelCase.txt, 1 is
// ab cd.txt, 2 is the foto. Keep this order.
const Lines kAllSame{"CamelCase.txt\tCamelCase.txt\tsame", "ab cd.txt\tab cd.txt\tsame",
                     "foto_2003-07.jpg\tfoto_2003-07.jpg\tsame"};

// A row whose Apply reads its fields as another kind (a number option on a
// text field) would compile; this is where it is caught.
TEST(RuleOptionsTable, EachApplyFitsTheKindOfItsFields) {
  EXPECT_TRUE(cli::rule_options_detail::rowsMatchTheirFields());
}

// Runs a case first as options over a neutral set file, then as a set file without options, and
// expects the same lines from both. The last loop goes through the option table itself, so an
// option added there without a case here fails the test.
TEST_F(RuleOptionsTest, EachOptionDoesWhatItsFieldInASetFileDoes) {
  // Some results take more than one step. --delete-end 2 turns "ab cd" into "ab " and the blank
  // left at the end goes too, giving ab.txt. --replace pairs its characters by place: with -c and
  // .X a hyphen becomes a dot and c becomes X, while the capital C stays. Replacement rows work on
  // the result of the row before: CamelCase becomes [C]amelCase, then (C]amelCase.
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
      // The rules beside the Set, the rows in the order given.
      {{"--replace-regex", "(\\d{4})-(\\d\\d)", "$2.$1"}, nullptr,
       {kAllSame[0], kAllSame[1], "foto_2003-07.jpg\tfoto_07.2003.jpg\tok"},
       [](TMoreRules& m) { m.Rows = {{"(\\d{4})-(\\d\\d)", "$2.$1", true, true}}; }},
      {{"--replace-text", "a", "A"}, nullptr, {"CamelCase.txt\tCAmelCAse.txt\tok", "ab cd.txt\tAb cd.txt\tok", kAllSame[2]},
       [](TMoreRules& m) { m.Rows = {{"a", "A"}}; }},
      {{"--replace-regex", "^(\\w)", "[$1]", "--replace-text", "[", "("}, nullptr,
       {"CamelCase.txt\t(C]amelCase.txt\tok", "ab cd.txt\t(a]b cd.txt\tok", "foto_2003-07.jpg\t(f]oto_2003-07.jpg\tok"},
       [](TMoreRules& m) { m.Rows = {{"^(\\w)", "[$1]", true, true}, {"[", "("}}; }},
      {{"--replace-text", "a", "ä", "--spell-out-umlauts"}, nullptr,
       {"CamelCase.txt\tCaemelCaese.txt\tok", "ab cd.txt\taeb cd.txt\tok", kAllSame[2]},
       [](TMoreRules& m) { m.Rows = {{"a", "ä"}}, m.SpellOutUmlauts = true; }},
      {{"--replace-text", "a", "ж", "--latin"}, nullptr,
       {"CamelCase.txt\tCzmelCzse.txt\tok", "ab cd.txt\tzb cd.txt\tok", kAllSame[2]},  // ж, ž, z
       [](TMoreRules& m) { m.Rows = {{"a", "ж"}}, m.Latin = true; }},
      {{"--replace-text", "a", "ä", "--upper", "--all-letters"}, [](TRenameSet& s) { s.Upper = true; },
       {"CamelCase.txt\tCÄMELCÄSE.txt\tok", "ab cd.txt\tÄB CD.txt\tok", kUpper[2]},
       [](TMoreRules& m) { m.Rows = {{"a", "ä"}}, m.AllLetters = true; }},
      // No set file holds it, and these names sort alike with it (see NaturalOrderNumbersByValue).
      {{"--natural-order", "--upper"}, nullptr, kUpper},
  };
  const std::string base = writeSet("base.flt", InPlace());
  for (const RuleCase& c : cases) {
    const std::string label = ::testing::PrintToString(c.Args);
    // The set file fixes the starting point, so a Standard.flt could not change the result.
    std::vector<std::string> args{"--set", base};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TProgramRun byOption = dryRun(args);
    EXPECT_EQ(byOption.Status, 0) << label << byOption.Err;
    EXPECT_EQ(Sorted(lines(byOption.Out)), c.Expected) << label;
    // --delete-end and --natural-order stop here, since a set file does not hold them.
    if (!c.Field && !c.More) continue;
    // A fresh set for each case, so no rule is carried over from the case before. A case may fill
    // both parts: --upper with --all-letters needs Upper in the Set and AllLetters beside it.
    TRenameSet set = InPlace();
    if (c.Field) c.Field(set);
    TMoreRules more;
    if (c.More) c.More(more);
    // No rule options this time: the rule can come from the file alone.
    const TProgramRun bySet = dryRun({"--set", writeSet("case.flt", set, more)});
    EXPECT_EQ(bySet.Status, 0) << label << bySet.Err;
    EXPECT_EQ(Sorted(lines(bySet.Out)), c.Expected) << label;
  }
  // A new option belongs in the table above.
  for (const cli::TRuleOption& option : cli::kRuleOptions) {
    // Comparing the start of the word lets --cut-from=- count for --cut-from.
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
  // The capitals come from the set and the 01 from the option, so a line is right only if both
  // took effect. The value 2 is the width of the number.
  const Lines expected{"CamelCase.txt\tCAMELCASE 01.txt\tok", "ab cd.txt\tAB CD 01.txt\tok",
                       "foto_2003-07.jpg\tFOTO_2003-07 01.jpg\tok"};
  const TProgramRun bySetFile = dryRun({"--set", writeSet("Gross.flt", upper), "--number", "2"});
  EXPECT_EQ(bySetFile.Status, 0) << bySetFile.Err;
  EXPECT_EQ(Sorted(lines(bySetFile.Out)), expected);

  std::filesystem::create_directories(configFolder());
  // Without --set the program starts from Standard.flt in its configuration folder. The second run
  // names no set, so its capitals can come from this file alone.
  SaveSet(configFolder() + "/Standard.flt", upper);
  const TProgramRun byStandard = dryRun({"--number", "2"});
  EXPECT_EQ(byStandard.Status, 0) << byStandard.Err;
  EXPECT_EQ(Sorted(lines(byStandard.Out)), expected);

  // The real run renames as the dry run said.
  const TProgramRun run = cli({"--number", "2", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The folder is listed by new name, and the numbers are the ones the dry run printed.
  EXPECT_EQ(tree(), (Lines{"AB CD 01.txt", "CAMELCASE 01.txt", "FOTO_2003-07 01.jpg"}));
}

TEST_F(RuleOptionsTest, ValuesOutsideTheWindowsRangesAreRefused) {
  // Numbers lie one step outside their range where there is a bound to cross: 100 for 0 to 99, 101
  // for 0 to 100, 0 and 31 for 1 to 30. In the pattern a(b the error is at place 4, just past its
  // three characters, where the bracket should have closed.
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
      {{"--replace-regex", "a(b", "x"}, "--replace-regex: Fehler an Stelle 4: fehlende schließende Klammer )"},
      {{"--replace-regex", "(a)", "$2"}, "--replace-regex: Ersetzen: die Gruppe $2 gibt es nicht"},
      {{files.path(), "--replace-text", "a"}, "Option --replace-text braucht zwei Werte"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> line = args;
    // Two cases put the folder first themselves. Appended after --replace a, it would be taken as
    // the missing second value and the error would not arise.
    if (line.front() != files.path()) line.push_back(files.path());
    const TProgramRun run = cli(line);
    EXPECT_EQ(run.Status, 2) << message;
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  // None of the refused lines renamed a file, not even those that also held a valid rule.
  EXPECT_EQ(tree(), (Lines{"CamelCase.txt", "ab cd.txt", "foto_2003-07.jpg"}));
}

TEST_F(RuleOptionsTest, NaturalOrderNumbersByValue) {
  // A folder of its own keeps the three files from SetUp out of the listing.
  const std::string scans = files.mkdir("scans");
  files.write("scans/scan 10.png");
  files.write("scans/scan 9.png");
  // Removing the digits makes both names "scan", and names that come out alike are counted on:
  // 001, 002. The number thus shows which file was listed first. In the table above the names
  // differ, so each got 001.
  const std::vector<std::string> rules{"--set", writeSet("base.flt", InPlace()), "--replace-regex", "\\d+", "",
                                       "--number"};
  std::vector<std::string> natural = rules;
  natural.insert(natural.begin(), "--natural-order");
  natural.insert(natural.begin(), "--dry-run");
  natural.push_back(scans);
  // Not sorted here, because the order of the lines is what is tested. By value 9 comes before 10.
  EXPECT_EQ(lines(cli(natural).Out), (Lines{"scan 9.png\tscan 001.png\tok", "scan 10.png\tscan 002.png\tok"}));
  std::vector<std::string> plain = rules;
  plain.insert(plain.begin(), "--dry-run");
  plain.push_back(scans);
  // Compared character by character, the 1 of 10 comes before 9, so scan 10.png gets the first
  // number.
  EXPECT_EQ(lines(cli(plain).Out), (Lines{"scan 10.png\tscan 001.png\tok", "scan 9.png\tscan 002.png\tok"}));
}

TEST_F(RuleOptionsTest, SaveSetWritesTheRulesBesideTheSetAfterThoseOfTheSetFile) {
  // One row already in the set file, to show that an option adds to the rows and does not replace
  // them.
  TMoreRules inFile{.Rows = {{"x", "y"}}};
  const std::string path = home.file("Mehr.flt");
  const TProgramRun run = cli({"--set", writeSet("base.flt", InPlace(), inFile), "--save-set", path,
                               "--replace-regex", "^(\\d+)", "Nr. $1", "--latin", "--natural-order"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  TMoreRules expected = inFile;
  // The option's row goes behind the file's row. Order matters, since a later row works on what
  // the earlier one left. The two true values are those of the --replace-regex cases above.
  expected.Rows.push_back({"^(\\d+)", "Nr. $1", true, true});
  expected.Latin = true;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, EncodeSet(InPlace(), expected));  // natural order is the window's, not the Set's
  // Without them the file is the plain layout.
  ASSERT_EQ(cli({"--set", writeSet("plain.flt", InPlace()), "--save-set", path, "--upper"}).Status, 0);
  TRenameSet upper = InPlace();
  upper.Upper = true;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, EncodeSet(upper));
}

TEST_F(RuleOptionsTest, SaveSetWritesWhatTheWindowSavesAndLoads) {
  TRenameSet base = InPlace();
  // --remove is not given below, so this value has to come through from the set file unchanged.
  base.KillChar = "x";
  base.ChangeTime = 2500;  // no option touches what only steers the window
  const std::string path = home.file("Neu.flt");
  const TProgramRun run = cli({"--set", writeSet("base.flt", base), "--save-set", path, "--upper", "--number", "4",
                               "--cut-to", "ä_", "--replace", "ab", "cd", "--space-after", "3", "--subfolders"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  // Starts from base, not from a reset set, so fields without an option are compared with what the
  // file held.
  TRenameSet expected = base;
  expected.Upper = expected.AutoNum = expected.AutoVerzeichnis = true;
  expected.ChangeNum = 4;
  expected.KillAnfang = "ä_";
  expected.ER = "ab";
  expected.DU = "cd";
  expected.InsertSpace = 3;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // Comparing whole files also catches a field that was changed without any option asking for it.
  EXPECT_EQ(bytes, EncodeSet(expected));
  TRenameSet loaded;
  // LoadSet fills loaded through the target, so the saved file is checked by reading it as well as
  // byte by byte.
  TRenameSetTarget target(loaded);
  LoadSet(path, target);
  EXPECT_EQ(loaded, expected);
  // --upper and --number would have renamed these files; saving a set renames nothing.
  EXPECT_EQ(tree(), (Lines{"CamelCase.txt", "ab cd.txt", "foto_2003-07.jpg"}));

  // It composes a Set and names no folder.
  const TProgramRun withFolder = cli({"--save-set", path, files.path()});
  EXPECT_EQ(withFolder.Status, 2);
  // home has no folder none, so the file cannot be created. That ends with status 2 and a message,
  // as a wrong option does.
  const TProgramRun unwritable = cli({"--save-set", home.file("none/x.flt"), "--upper"});
  EXPECT_EQ(unwritable.Status, 2);
  EXPECT_NE(unwritable.Err.find("kann nicht erstellt werden"), std::string::npos) << unwritable.Err;
}

}  // namespace
}  // namespace velkaro::test
