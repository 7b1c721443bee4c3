// --plan: new names from a file or standard input, carried out by the batch
// of "alles übernehmen ..." with its marks, order, journal and undo.
#include "cli/CliFixture.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Gives the tests a plan file and a way to pass it on standard input. The plan lies in home, not
// in the folder being renamed, so tree() does not list it.
class PlanTest : public CliFixture {
 protected:
  // Where a test writes each file's own name into it, the bytes read here tell which file now
  // stands under a name.
  std::string content(const std::string& relative) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(files.file(relative), bytes)) << relative;
    return bytes;
  }
  // The same plan.txt serves each call, so a path returned earlier leads to the latest text.
  std::string writePlan(const std::string& text) { return home.write("plan.txt", text); }
  // velkaro-cli --plan - with the plan on standard input.
  TProgramRun planFromInput(const std::string& text, const std::vector<std::string>& options = {}) {
    const std::string plan = writePlan(text);
    // After "sh", which becomes $0, the program, folder and plan are $1 to $3. shift 3 leaves just
    // the options in "$@", and exec makes the program's exit status the shell's own. Paths travel
    // as arguments, so blanks in them need no quoting in the script.
    std::vector<std::string> args{"-c", "p=$1 f=$2 in=$3; shift 3; exec \"$p\" --plan - \"$@\" \"$f\" <\"$in\"",
                                  "sh", program(), files.path(), plan};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> env = environment();
    env.push_back("LC_ALL=C");
    return RunProgram("/bin/sh", args, env);
  }
};

TEST_F(PlanTest, SwapChainSubfolderAndMissingNameGoThroughOneBatchThatUndoes) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "keep.txt"}) files.write(name, name);
  const std::string plan = writePlan(
      "# a swap, a chain, a subfolder\n"
      "\n"
      "a.txt\tb.txt\n"
      "b.txt\ta.txt\tok\n"  // a dry run's status column counts for nothing
      "d.txt\te.txt\n"
      "e.txt\tf.txt\n"
      "c.txt\tneu/c.txt\n"
      "gone.txt\tx.txt\n"
      "keep.txt\tkeep.txt\n");
  // The missing name is printed first although it stands near the end of the plan. The others
  // follow in name order, not plan order: c.txt comes before d.txt.
  const Lines expected{"gone.txt\tx.txt\tmissing", "a.txt\tb.txt\tok",      "b.txt\ta.txt\tok",
                       "c.txt\tneu/c.txt\tok",     "d.txt\te.txt\tok",      "e.txt\tf.txt\tok",
                       "keep.txt\tkeep.txt\tsame"};
  const TProgramRun dry = cli({"--dry-run", "--plan", plan, files.path()});
  EXPECT_EQ(dry.Status, 1) << dry.Err;  // the missing name
  EXPECT_EQ(lines(dry.Out), expected);
  // No neu/ here: the dry run does not create the subfolder either.
  EXPECT_EQ(tree(), (Lines{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "keep.txt"}));

  const TProgramRun run = cli({"--plan", plan, files.path()});
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(lines(run.Out), expected);
  EXPECT_EQ(tree(), (Lines{"a.txt", "b.txt", "e.txt", "f.txt", "keep.txt", "neu/", "neu/c.txt"}));
  // The names alone would look right even if a file had been overwritten. The contents prove the
  // swap and that e.txt moved on to f.txt before d.txt took its place.
  EXPECT_EQ(content("a.txt"), "b.txt");
  EXPECT_EQ(content("b.txt"), "a.txt");
  EXPECT_EQ(content("e.txt"), "d.txt");
  EXPECT_EQ(content("f.txt"), "e.txt");
  EXPECT_EQ(content("neu/c.txt"), "c.txt");

  const TProgramRun undo = cli({"--undo", files.path()});
  EXPECT_EQ(undo.Status, 0) << undo.Err;
  // One undo takes back the whole plan, the created folder neu/ included.
  EXPECT_EQ(tree(), (Lines{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "keep.txt"}));
  EXPECT_EQ(content("a.txt"), "a.txt");
  EXPECT_EQ(content("d.txt"), "d.txt");
}

TEST_F(PlanTest, ALineThatCannotBeReadStopsEverything) {
  files.write("a.txt");
  files.write("b.txt");
  // Each text opens with a line that could be carried out, so an unchanged folder shows that the
  // plan is read to its end before a file moves. Empty lines and # lines count too: in the second
  // text the bad line is number 4.
  const std::pair<const char*, const char*> cases[] = {
      {"a.txt\tA.txt\nb.txt B.txt\n", "Zeile 2: kein Tabulator"},
      {"a.txt\tA.txt\n\n# x\nb.txt\tB\\x.txt\n", "Zeile 4: ein \\ steht nicht vor t, n, r oder \\"},
      {"a.txt\tA.txt\n\tB.txt\n", "Zeile 2: vor dem Tabulator steht kein Name"},
      {"a.txt\tA.txt\na.txt\tB.txt\n", "Zeile 2: a.txt steht schon in Zeile 1"},
  };
  for (const auto& [text, message] : cases) {
    const TProgramRun run = cli({"--plan", writePlan(text), files.path()});
    EXPECT_EQ(run.Status, 2) << text;
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(tree(), (Lines{"a.txt", "b.txt"}));
  }
  const TProgramRun noFile = cli({"--plan", home.file("none.txt"), files.path()});
  EXPECT_EQ(noFile.Status, 2);
  EXPECT_NE(noFile.Err.find("--plan " + home.file("none.txt")), std::string::npos) << noFile.Err;
  // The empty plan has no line to complain about, so the refusal can come from --upper alone.
  const TProgramRun withRules = cli({"--plan", writePlan(""), "--upper", files.path()});
  EXPECT_EQ(withRules.Status, 2);
  EXPECT_NE(withRules.Err.find("Option --upper gilt nicht mit --plan"), std::string::npos) << withRules.Err;
}

TEST_F(PlanTest, TargetsTheWindowCouldNotMakeAreMarkedAndLeftAlone) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "taken.txt"}) files.write(name);
  const TProgramRun run = cli({"--plan",
                               writePlan("a.txt\ttaken.txt\nb.txt\t../b.txt\nc.txt\tx/y/c.txt\nd.txt\tD.txt\n"),
                               files.path()});
  EXPECT_EQ(run.Status, 1) << run.Err;
  // One folder level is allowed, as neu/c.txt shows above; x/y/c.txt has two and ../b.txt leaves
  // the folder. The marked lines do not stop d.txt, but they make the status 1.
  EXPECT_EQ(lines(run.Out), (Lines{"a.txt\ttaken.txt\texists", "b.txt\t../b.txt\tinvalid",
                                   "c.txt\tx/y/c.txt\tinvalid", "d.txt\tD.txt\tok"}));
  EXPECT_EQ(tree(), (Lines{"D.txt", "a.txt", "b.txt", "c.txt", "taken.txt"}));
}

TEST_F(PlanTest, ADryRunsOutputEditedComesBackOnStandardInput) {
  files.write("tab\there.txt", "t");
  files.write("b.txt", "b");
  // The file's name holds a real tab, the plan a backslash and a t.
  const TProgramRun listed = planFromInput("b.txt\tb.txt\ntab\\there.txt\tx\n", {"--dry-run"});
  ASSERT_EQ(listed.Status, 0) << listed.Err;
  // Feed the dry run's lines back with one new name changed.
  std::string edited = listed.Out;
  // The tab inside the name is printed as \t, so a real tab, x and a real tab match just the
  // column of the new name. The status column stays in the text and is ignored on the way back.
  edited.replace(edited.find("\tx\t"), 3, "\tnew\\nline.txt\t");
  const TProgramRun run = planFromInput(edited);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), (Lines{"b.txt\tb.txt\tsame", "tab\\there.txt\tnew\\nline.txt\tok"}));
  EXPECT_EQ(tree(), (Lines{"b.txt", "new\nline.txt"}));
}

}  // namespace
}  // namespace velkaro::test
