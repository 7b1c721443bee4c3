// velkaro-cli doing what the window's buttons do, on real folders.
#include <unistd.h>

#include "cli/CliFixture.h"
#include "persist/SetFile.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Renames in place: every base in capitals, no subfolders.
TRenameSet UpperInPlace() {
  // ResetSet gives the start values first, and the three fields after it are the only departures
  // from them.
  TRenameSet set;
  ResetSet(set);
  set.Umbenennen = true;
  // With this on, the files would go into subfolders instead of staying where they are.
  set.AutoVerzeichnis = false;
  set.Upper = true;
  return set;
}

class CliRunTest : public CliFixture {
 protected:
  // Writes to one fixed path in home, so a second call in the same test replaces the first Set.
  // The work folder stays free of the set file, which would otherwise be listed there.
  std::string writeSet(const TRenameSet& set) {
    const std::string path = home.file("upper.flt");
    SaveSet(path, set);
    return path;
  }
};

// Files are created in another order than they are listed, and the hidden file and the folder must
// not get a row at all.
TEST_F(CliRunTest, DryRunPrintsThePreviewInListOrderAndChangesNothing) {
  files.write("b.txt");
  files.write("A.jpg");
  files.write(".hidden");
  files.mkdir("folder");
  // No --set is given and this home has no Standard.flt, so the start values apply.
  const TProgramRun run = cli({"--dry-run", files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The start values: every file into a subfolder named after it.
  EXPECT_EQ(lines(run.Out), (Lines{"A.jpg\tA/A.jpg\tok", "b.txt\tb/b.txt\tok"}));
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(tree(), (Lines{".hidden", "A.jpg", "b.txt", "folder/"}));
}

// The real run prints the same kind of rows as the preview, and the file's content must arrive
// with it.
TEST_F(CliRunTest, ApplyMovesEveryFileIntoItsSubfolder) {
  files.write("b.txt", "bee");
  files.write("b.log");
  files.write("c.txt");
  const TProgramRun run = cli({files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Two files of one base share the folder the first one made.
  EXPECT_EQ(lines(run.Out), (Lines{"b.log\tb/b.log\tok", "b.txt\tb/b.txt\tok", "c.txt\tc/c.txt\tok"}));
  EXPECT_EQ(tree(), (Lines{"b/", "b/b.log", "b/b.txt", "c/", "c/c.txt"}));
  std::string content;
  ASSERT_TRUE(ReadWholeFile(files.file("b/b.txt"), content));
  EXPECT_EQ(content, "bee");
}

// One row fails and one succeeds, in the preview and in the real run alike. Status 1 reports the
// failed row without holding back the other.
TEST_F(CliRunTest, OnlyChecksTheFilesAnyPatternMatchesAndAClashSaysWhy) {
  files.write("abc.txt", "lower");
  files.write("ABC.txt", "upper");
  files.write("b.txt");
  files.write("c.log");
  // Gives --only twice, once with a separate value and once with "=", and a file counts when
  // either pattern fits. The pattern a* takes abc.txt but not ABC.txt, so case matters, and c.log
  // fits neither.
  const std::vector<std::string> args{"--set", writeSet(UpperInPlace()), "--only", "a*", "--only=b*", files.path()};
  const Lines expected{"abc.txt\tABC.txt\texists", "b.txt\tB.txt\tok"};
  std::vector<std::string> dryArgs = args;
  // Everything else on the line stays the same, so the two runs differ in nothing but the dry run.
  dryArgs.insert(dryArgs.begin(), "--dry-run");
  const TProgramRun dry = cli(dryArgs);
  EXPECT_EQ(dry.Status, 1) << dry.Err;
  EXPECT_EQ(lines(dry.Out), expected);
  EXPECT_EQ(tree(), (Lines{"ABC.txt", "abc.txt", "b.txt", "c.log"}));

  const TProgramRun run = cli(args);
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(lines(run.Out), expected);
  // b.txt became B.txt although the row before it failed. Capitals sort first because tree()
  // compares bytes.
  EXPECT_EQ(tree(), (Lines{"ABC.txt", "B.txt", "abc.txt", "c.log"}));
  std::string content;
  ASSERT_TRUE(ReadWholeFile(files.file("ABC.txt"), content));
  // The file that was already there keeps its own content, so the clash did not overwrite it.
  EXPECT_EQ(content, "upper");
}

TEST_F(CliRunTest, ATargetOutsideTheFolderIsRefused) {
  TRenameSet set;  // "x...txt" keeps the base "..", which is no folder's name
  ResetSet(set);
  // Taking "x" off the front turns the base "x.." into ".." and "xy" into "y". The first target
  // would therefore be ../x...txt, above the work folder, while the second is an ordinary
  // subfolder.
  set.KillAnfang = "x";
  files.write("x...txt");
  files.write("xy.txt");
  const std::string setFile = writeSet(set);
  // The dry run has to come first: after the real run xy.txt lies in y/ and would no longer be
  // listed.
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "dry run" : "apply");
    const TProgramRun run =
        dryRun ? cli({"--dry-run", "--set", setFile, files.path()}) : cli({"--set", setFile, files.path()});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(lines(run.Out), (Lines{"x...txt\t../x...txt\tinvalid", "xy.txt\ty/xy.txt\tok"}));
  }
  EXPECT_EQ(tree(), (Lines{"x...txt", "y/", "y/xy.txt"}));
}

TEST_F(CliRunTest, ASubfolderThatIsALinkIsOutsideAndNothingGoesThroughIt) {
  // The subfolder "a" is a link, dangling or not: no folder of F.
  files.write("a.txt");
  // This file has an ordinary target between the two refused ones, which shows that a refused row
  // does not end the batch.
  files.write("b.txt");
  files.write("c.txt");
  const TempDir elsewhere;
  ASSERT_EQ(::symlink("nowhere", files.file("a").c_str()), 0);
  // Here the link leads to a real folder, so a move through it would succeed if the program did
  // not refuse it.
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), files.file("c").c_str()), 0);
  const Lines expected{"a.txt\ta/a.txt\toutside", "b.txt\tb/b.txt\tok", "c.txt\tc/c.txt\toutside"};
  const TProgramRun dry = cli({"--dry-run", files.path()});
  EXPECT_EQ(lines(dry.Out), expected);
  // Runs under the German locale and expects the same rows, because the status words in the third
  // column do not depend on the language.
  const TProgramRun run = cli({files.path()}, "de_DE.UTF-8");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(lines(run.Out), expected);
  EXPECT_TRUE(Exists(files.file("a.txt")));
  EXPECT_TRUE(Exists(files.file("b/b.txt")));
  EXPECT_TRUE(Exists(files.file("c.txt")));
  // Looks at the far end of the link too, since a file moved there would not show in the work
  // folder's own rows.
  EXPECT_FALSE(Exists(elsewhere.file("c.txt")));
}

// A row whose target equals its present path is neither renamed nor an error, which is why both
// cases end with status 0.
TEST_F(CliRunTest, AnUnchangedNameIsSame) {
  TRenameSet emptyBase;  // "-.txt" loses its whole base: the subfolder is the folder itself
  ResetSet(emptyBase);
  // Dropping "-" leaves "-.txt" with an empty base, so its target is its own path and the row is
  // "same". "x-y.txt" goes into the subfolder xy but keeps its own name.
  emptyBase.KillChar = "-";
  // expected holds the printed rows, and after the paths that must exist once the run is over.
  const struct {
    const char* label;
    TRenameSet set;
    std::vector<std::string> names;
    Lines expected, after;
  } cases[] = {
      {"in place", UpperInPlace(), {"ABC.txt", "def.txt"},
       {"ABC.txt\tABC.txt\tsame", "def.txt\tDEF.txt\tok"}, {"ABC.txt", "DEF.txt"}},
      {"empty subfolder", emptyBase, {"-.txt", "x-y.txt"},
       {"-.txt\t-.txt\tsame", "x-y.txt\txy/x-y.txt\tok"}, {"-.txt", "xy/", "xy/x-y.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a new folder, because files left over from the first would add rows to the
    // second.
    const TempDir folder;
    for (const std::string& name : c.names) folder.write(name);
    const TProgramRun run = cli({"--set", writeSet(c.set), folder.path()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(lines(run.Out), c.expected);
    for (const std::string& path : c.after) EXPECT_TRUE(Exists(folder.file(path))) << path;
  }
}

TEST_F(CliRunTest, TheWindowsStandardSetIsTheDefault) {
  files.write("abc.txt");
  home.mkdir("config");
  home.mkdir("config/velkaro");
  // Saved where the window program keeps its standard Set, and the run below names no set file.
  // The target ABC.txt in place of abc/abc.txt shows that the Set was found.
  SaveSet(configFolder() + "/Standard.flt", UpperInPlace());
  const TProgramRun run = cli({files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"abc.txt\tABC.txt\tok"}));
}

// A set file's rules beside the Set count here as in the window, the
// standard Set's included.
TEST_F(CliRunTest, TheRulesBesideTheSetInASetFileRenameToo) {
  files.write("Москва 2003-07.jpg");
  // In "Москва 2003-07" the pattern takes 2003 as $1 and 07 as $2, so the replacement gives
  // 07.2003. The Latin rule makes Moskva of the first word, and the Set's capitals make that
  // MOSKVA.
  const TMoreRules more{.Rows = {{"(\\d{4})-(\\d\\d)", "$2.$1", true, true}}, .Latin = true};
  const std::string path = home.file("mehr.flt");
  SaveSet(path, UpperInPlace(), more);
  const TProgramRun run = cli({"--dry-run", "--set", path, files.path()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"Москва 2003-07.jpg\tMOSKVA 07.2003.jpg\tok"}));

  home.mkdir("config");
  home.mkdir("config/velkaro");
  // The same Set and rules now lie in the standard place, and the run without --set must give the
  // same row.
  SaveSet(configFolder() + "/Standard.flt", UpperInPlace(), more);
  EXPECT_EQ(lines(cli({"--dry-run", files.path()}).Out), (Lines{"Москва 2003-07.jpg\tMOSKVA 07.2003.jpg\tok"}));
}

// Because b/ is there beforehand, one row succeeds and one fails.
TEST_F(CliRunTest, FoldersOnlyCreatesTheSubfoldersAndLeavesTheFiles) {
  files.write("a.txt");
  files.write("b.txt");
  files.mkdir("b");
  const TProgramRun dry = cli({"--folders-only", "--dry-run", files.path()});
  // The folder that is there already fails as the window reports it, and
  // the dry run foresees it.
  const Lines expected{"a.txt\ta/a.txt\tok", "b.txt\tb/b.txt\texists"};
  EXPECT_EQ(dry.Status, 1) << dry.Err;
  EXPECT_EQ(lines(dry.Out), expected);
  // The dry run has created no folder a/, although its row says ok.
  EXPECT_EQ(tree(), (Lines{"a.txt", "b.txt", "b/"}));

  const TProgramRun run = cli({"--folders-only", files.path()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(lines(run.Out), expected);
  // Now a/ exists, but a.txt still lies beside it: this mode makes the folders and moves nothing.
  EXPECT_EQ(tree(), (Lines{"a.txt", "a/", "b.txt", "b/"}));
}

TEST_F(CliRunTest, FoldersOnlyNeedsASetThatMakesSubfolders) {
  files.write("a.txt");
  // UpperInPlace turns subfolders off, so there would be nothing to create. That is refused as a
  // whole with status 2 instead of being reported row by row.
  const TProgramRun run = cli({"--folders-only", "--set", writeSet(UpperInPlace()), files.path()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("AutoVerzeichnis"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
}

// The options are put between the fixed arguments and the folder, so an empty list tests the
// series without a given start.
struct SeriesCase {
  const char* label;
  std::vector<std::string> options;
  Lines expected;
};

TEST_F(CliRunTest, SeriesRenamesTheCheckedFilesAfterTheTemplate) {
  // The two # signs ask for at least two digits: 7 becomes 07. From -1 the next number is 0,
  // written 00, while -1 fills its two places by itself.
  const SeriesCase cases[] = {
      // The dialog's proposal: the first name's trailing digits.
      {"proposed start", {}, {"Urlaub 07.jpg\tRom 07.jpg\tok", "Urlaub 08.png\tRom 08.png\tok"}},
      {"given start", {"--start", "20"}, {"Urlaub 07.jpg\tRom 20.jpg\tok", "Urlaub 08.png\tRom 21.png\tok"}},
      {"negative start", {"--start=-1"}, {"Urlaub 07.jpg\tRom -1.jpg\tok", "Urlaub 08.png\tRom 00.png\tok"}},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TempDir folder;
    folder.write("Urlaub 07.jpg");
    folder.write("Urlaub 08.png");
    // Does not fit the pattern Urlaub*, so it must get no row and no number and still be there at
    // the end.
    folder.write("notiz.txt");
    std::vector<std::string> args{"--series", "Rom ##", "--only", "Urlaub*"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(folder.path());

    std::vector<std::string> dryArgs = args;
    dryArgs.insert(dryArgs.begin(), "--dry-run");
    const TProgramRun dry = cli(dryArgs);
    EXPECT_EQ(dry.Status, 0) << dry.Err;
    EXPECT_EQ(lines(dry.Out), c.expected);
    EXPECT_TRUE(Exists(folder.file("Urlaub 07.jpg")));

    const TProgramRun run = cli(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(lines(run.Out), c.expected);
    // The second field of an expected row is the new name, so the table also says which files must
    // exist now.
    for (const std::string& line : c.expected) EXPECT_TRUE(Exists(folder.file(Fields(line)[1]))) << line;
    EXPECT_TRUE(Exists(folder.file("notiz.txt")));
  }
}

TEST_F(CliRunTest, SeriesReportsARowWhoseNewNameIsTaken) {
  files.write("a1.txt");
  files.write("a2.txt");
  files.write("x.txt", "kept");
  // A template without # gives every file the same base. The first row fails on the x.txt already
  // in the folder, the second because the row before it wants the same name.
  const TProgramRun run = cli({"--series", "x", "--only", "a*", files.path()});
  EXPECT_EQ(run.Status, 1);
  // The template keeps each file's extension, so both want x.txt.
  EXPECT_EQ(lines(run.Out), (Lines{"a1.txt\tx.txt\texists", "a2.txt\tx.txt\tduplicate"}));
  // With both rows refused, nothing has moved.
  EXPECT_EQ(tree(), (Lines{"a1.txt", "a2.txt", "x.txt"}));
}

TEST_F(CliRunTest, SeriesWithoutAStartRefusesDigitsBeyondTheNumberRange) {
  // Without --start the first number comes from the digits at the end of the name, and eleven
  // nines do not fit into 32 bits.
  files.write("scan99999999999.tif");
  const TProgramRun run = cli({"--series", "s#", files.path()});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err, "");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(tree(), (Lines{"scan99999999999.tif"}));
  // With a start given, the digits in the old name no longer matter, so the same file is renamed.
  const TProgramRun started = cli({"--series", "s#", "--start", "5", files.path()});
  EXPECT_EQ(started.Status, 0) << started.Err;
  EXPECT_EQ(tree(), (Lines{"s5.tif"}));
}

TEST_F(CliRunTest, NamesWithLineBreaksTabsAndOddBytesStayParseable) {
  const std::vector<std::string> names{"tab\there.txt", "line\nbreak.txt", "back\\slash.txt", "cr\rname.txt",
                                       "\xff\xfe raw.bin"};
  // Each file holds its own name, so that after the move the content tells which file has arrived.
  for (const std::string& name : names) files.write(name, name);
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "dry run" : "apply");
    const TProgramRun run = dryRun ? cli({"--dry-run", files.path()}) : cli({files.path()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const Lines out = lines(run.Out);
    // A line break printed raw would split a row and make this count too high.
    ASSERT_EQ(out.size(), names.size()) << run.Out;
    for (const std::string& line : out) {
      const std::vector<std::string> fields = Fields(line);
      ASSERT_EQ(fields.size(), 3u) << line;
      EXPECT_NE(std::find(names.begin(), names.end(), fields[0]), names.end()) << line;
      // Cuts at the last dot, as the subfolder is named after the file without its extension.
      const std::string base = fields[0].substr(0, fields[0].rfind('.'));
      EXPECT_EQ(fields[1], base + "/" + fields[0]);
      EXPECT_EQ(fields[2], "ok");
      if (!dryRun) {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(files.file(fields[1]), content)) << line;
        EXPECT_EQ(content, fields[0]);
      }
    }
  }
  // The real run has moved all the files into subfolders, which are not searched, so there is
  // nothing left to list.
  EXPECT_EQ(lines(cli({"--dry-run", files.path()}).Out), Lines{});
}

TEST_F(CliRunTest, AFolderMayStartWithADashAfterTheEndOfOptions) {
  files.mkdir("-x");
  files.write("-x/a.txt");
  // The last argument is the program's working folder, which makes "-x" a relative path to the
  // folder made above.
  const TProgramRun run = cli({"--dry-run", "--", "-x"}, "C", files.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"a.txt\ta/a.txt\tok"}));
  // Without "--" the same word is read as an option, and the command line is refused.
  EXPECT_EQ(cli({"--dry-run", "-x"}, "C", files.path()).Status, 2);
}

}  // namespace
}  // namespace velkaro::test
