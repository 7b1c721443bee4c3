// --edit: the names in the user's editor (a small shell script here), the
// edited lines carried out as a plan.
#include <sys/stat.h>

#include "cli/CliFixture.h"
#include "cli/EditNames.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// Runs the program with --edit and a shell script as the editor, then checks what the editor was
// given, the plan printed and the names in the folder. editor writes the script, edit runs the
// program with it in VISUAL or EDITOR, and seen reads the copy the script kept. The last test
// checks only how the editor command is chosen and starts no program.
class EditNamesTest : public CliFixture {
 protected:
  void SetUp() override {
    files.write("alpha.txt", "a");
    files.write("beta.txt", "b");
    // A name with a real line break must still take a single line in the editor, so it is shown
    // there with a backslash and an n.
    files.write("line\nbreak.txt", "n");
  }
  // An editor: a shell script that keeps what it was given in seen.txt, then
  // runs body on the file ($1).
  std::string editor(const std::string& body) {
    // The copy is taken before body runs, so seen.txt holds the names as the program wrote them,
    // whatever body does to the file.
    const std::string path = home.write("editor.sh", "#!/bin/sh\ncp \"$1\" '" + home.file("seen.txt") + "'\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  TProgramRun edit(const std::vector<std::string>& options, const std::vector<std::string>& editorEnv) {
    std::vector<std::string> args{"--edit"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(files.path());
    std::vector<std::string> env = environment();
    // The editor script calls cp and sed by their bare names, so PATH has to lead to them.
    env.insert(env.end(), {"LC_ALL=C", "PATH=/usr/bin:/bin"});
    env.insert(env.end(), editorEnv.begin(), editorEnv.end());
    return RunProgram(program(), args, env);
  }
  std::string seen() {
    std::string text;
    ReadWholeFile(home.file("seen.txt"), text);
    return text;
  }
  const Lines kUntouched{"alpha.txt", "beta.txt", "line\nbreak.txt"};
};

TEST_F(EditNamesTest, TheEditedLinesBecomeTheNewNames) {
  const std::string upper = editor("sed -i 's/^alpha/ALPHA/; s/^line/sub\\/line/' \"$1\"");
  // Without a terminal and without --yes it shows the plan and stops.
  const Lines plan{"alpha.txt\tALPHA.txt\tok", "beta.txt\tbeta.txt\tsame", "line\\nbreak.txt\tsub/line\\nbreak.txt\tok"};
  // EDITOR=false would fail if it were run, so status 0 shows that VISUAL goes first.
  const TProgramRun shown = edit({}, {"VISUAL=" + upper, "EDITOR=false"});
  EXPECT_EQ(shown.Status, 0) << shown.Err;
  EXPECT_EQ(lines(shown.Out), plan);
  EXPECT_EQ(seen(), "alpha.txt\nbeta.txt\nline\\nbreak.txt\n");
  EXPECT_EQ(tree(), kUntouched);

  // An empty VISUAL counts as not set, and EDITOR takes over.
  const TProgramRun run = edit({"--yes"}, {"VISUAL=", "EDITOR=" + upper});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(lines(run.Out), plan);
  EXPECT_EQ(tree(), (Lines{"ALPHA.txt", "beta.txt", "sub/", "sub/line\nbreak.txt"}));
  const TProgramRun undo = cli({"--undo", files.path()});
  EXPECT_EQ(undo.Status, 0) << undo.Err;
  // The folder sub is gone too: an edited plan is journaled like any other batch, with the folders
  // it made.
  EXPECT_EQ(tree(), kUntouched);
}

TEST_F(EditNamesTest, RulesAndOnlyGiveTheEditorThePreview) {
  // The editor body "true" changes nothing, so the new names come from the rules alone. The
  // pattern *a.txt takes alpha.txt and beta.txt and leaves out the name with the line break, which
  // therefore keeps its case.
  const TProgramRun run =
      edit({"--only", "*a.txt", "--upper", "--rename", "--no-subfolders", "--yes"}, {"VISUAL=" + editor("true")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(seen(), "ALPHA.txt\nBETA.txt\n");
  EXPECT_EQ(tree(), (Lines{"ALPHA.txt", "BETA.txt", "line\nbreak.txt"}));
}

TEST_F(EditNamesTest, AFailedEditorOrAnotherNumberOfLinesChangesNothing) {
  const std::pair<std::string, const char*> cases[] = {
      {"sed -i 's/^a/A/; 2d' \"$1\"", "die Datei hat 2 Zeilen statt 3; nichts wurde umbenannt"},
      {"echo extra >>\"$1\"", "die Datei hat 4 Zeilen statt 3; nichts wurde umbenannt"},
      {"sed -i 's/^a/A/' \"$1\"; exit 3", "endete mit Status 3; nichts wurde umbenannt"},
      {"kill -9 $$", "wurde durch Signal 9 beendet; nichts wurde umbenannt"},
      {"sed -i '1s/$/\\\\q/' \"$1\"", "Zeile 1: ein \\ steht nicht vor t, n, r oder \\"},
  };
  for (const auto& [body, message] : cases) {
    const TProgramRun run = edit({"--yes"}, {"VISUAL=" + editor(body)});
    EXPECT_EQ(run.Status, 2) << body;
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(tree(), kUntouched);
  }
}

// On a terminal (script(1) gives one) the plan is followed by the question,
// and only "j" renames.
TEST_F(EditNamesTest, TheTerminalIsAskedBeforeAnythingIsRenamed) {
  if (!Exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) for a terminal";
  const std::string upper = editor("sed -i 's/^alpha/ALPHA/' \"$1\"");
  // The folder is not reset between rounds, so the answer that renames has to come last. An empty
  // answer counts as no.
  const std::pair<const char*, Lines> cases[] = {
      {"n", kUntouched},
      {"", kUntouched},
      {"j", {"ALPHA.txt", "beta.txt", "line\nbreak.txt"}},
  };
  for (const auto& [answer, expected] : cases) {
    const std::string command = "'" + program() + "' --edit '" + files.path() + "'";
    std::vector<std::string> env = environment();
    env.insert(env.end(), {"LC_ALL=C", "PATH=/usr/bin:/bin", "VISUAL=" + upper});
    // script runs the command on a terminal and, with -e, hands on its exit status; the answer
    // reaches it through the pipe. Passing answer and command as $1 and $2 spares them another
    // round of shell quoting.
    const TProgramRun run = RunProgram(
        "/bin/sh", {"-c", "printf '%s\\n' \"$1\" | script -qec \"$2\" /dev/null", "sh", answer, command}, env);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("alpha.txt\tALPHA.txt\tok"), std::string::npos) << run.Out;
    // Only names that change are counted: 1, although the plan lists three files.
    EXPECT_NE(run.Out.find("1 Datei umbenennen? [j/N]"), std::string::npos) << run.Out;
    EXPECT_EQ(tree(), expected) << answer;
  }
}

TEST(EditorCommandTest, VisualThenEditorThenTheSystemsEditorThenVi) {
  struct Case {
    const char *visual, *editor;
    bool systemEditor;
    const char* expected;
  };
  // nullptr is a variable that is not set, and an empty one is passed over in the same way. With
  // both out, the system's editor is used if there is one, otherwise vi. Arguments such as --wait
  // stay part of the command.
  const Case cases[] = {
      {"code --wait", "nano", true, "code --wait"},
      {"", "nano", true, "nano"},
      {nullptr, "nano", false, "nano"},
      {nullptr, "", true, "editor"},
      {nullptr, nullptr, false, "vi"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::EditorCommand(c.visual, c.editor, c.systemEditor), c.expected);
}

}  // namespace
}  // namespace velkaro::test
