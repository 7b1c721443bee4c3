// What velkaro-cli refuses: bad command lines, set files and folders end with
// status 2, a German text on stderr, nothing on stdout and nothing changed.
#include "cli/CliFixture.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "files/Unprivileged.h"
#include "persist/SetFile.h"

namespace velkaro::test {
namespace {

using Lines = std::vector<std::string>;

// SetUp leaves exactly one file, a.txt, in the work folder. Under the start values a run that went
// through would move it to a/a.txt, so a refusal that still did some work shows up in tree().
class CliErrorsTest : public CliFixture {
 protected:
  void SetUp() override { files.write("a.txt"); }
  // Takes a run that is already over and reads the work folder afterwards. The listing is compared
  // exactly, so a test that puts further files into the work folder cannot use this check.
  void expectRefused(const TProgramRun& run, const std::string& errorPart) {
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(errorPart), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(tree(), (Lines{"a.txt"}));
  }
};

// One refused command line and a piece of the error text it must bring.
struct UsageCase {
  std::vector<std::string> args;  // "F" stands for the work folder
  const char* errorPart;
};

// Each row breaks one rule of the command line, and no row may get as far as touching a.txt.
TEST_F(CliErrorsTest, CommandLinesThatCannotBeUnderstood) {
  // The value 2147483648 is one more than the largest signed 32-bit number, 2147483647, and gets
  // the same answer as the word "drei": it is no whole number the option can take.
  const UsageCase cases[] = {
      {{"--bogus", "F"}, "unbekannte Option --bogus"},
      {{"-n", "F"}, "unbekannte Option -n"},
      {{"F", "--set"}, "Option --set braucht einen Wert"},
      {{"--dry-run=yes", "F"}, "Option --dry-run nimmt keinen Wert"},
      {{}, "kein Verzeichnis angegeben"},
      {{"F", "F"}, "nur ein Verzeichnis"},
      {{"--folders-only", "--series", "#", "F"}, "schließen einander aus"},
      {{"--undo", "--folders-only", "F"}, "schließen einander aus"},
      {{"--start", "3", "F"}, "Option --start gilt nur mit --series"},
      {{"--series", "#", "--start", "drei", "F"}, "--start: drei ist keine ganze Zahl"},
      {{"--series", "#", "--start", "2147483648", "F"}, "keine ganze Zahl"},
      {{"--series", "#", "--set", "x.flt", "F"}, "Option --set gilt nicht mit --series"},
      {{"--undo", "--only", "*", "F"}, "Option --only gilt nicht mit --undo"},
      {{"--set", "a.flt", "--set", "b.flt", "F"}, "doppelt"},
  };
  for (const UsageCase& c : cases) {
    std::vector<std::string> args = c.args;
    std::string shown;
    // Goes by reference, because the real path has to end up in args itself; shown only collects
    // the finished line for the trace.
    for (std::string& arg : args) {
      // An argument is replaced only when it is "F" as a whole, so patterns, templates and file
      // names in the table are passed on as written.
      if (arg == "F") arg = files.path();
      shown += arg + " ";
    }
    SCOPED_TRACE(shown);
    const TProgramRun run = cli(args);
    expectRefused(run, c.errorPart);
    // A misunderstood command line also points the user to the help, in addition to naming the
    // mistake.
    EXPECT_NE(run.Err.find("velkaro-cli --help"), std::string::npos);
  }
}

// The first path does not exist and the second is an ordinary file. Both reasons are expected in
// German although cli() runs with LC_ALL=C, so they cannot be the C library's own messages for
// that locale.
TEST_F(CliErrorsTest, AMissingFolder) {
  expectRefused(cli({home.file("nowhere")}), "Verzeichnis " + home.file("nowhere") + " kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden");
  expectRefused(cli({files.file("a.txt")}), "kann nicht geöffnet werden: Ist kein Verzeichnis");
}

TEST_F(CliErrorsTest, SetFilesThatCannotBeRead) {
  TRenameSet upper;
  ResetSet(upper);
  upper.Umbenennen = true;
  upper.Upper = true;
  // The complete encoding is the starting point for the broken files below, so what is wrong with
  // those is their length and not their beginning.
  const std::string whole = EncodeSet(upper);
  const std::string truncated = home.write("truncated.flt", whole.substr(0, whole.size() - 3));
  const std::string garbage = home.write("garbage.flt", std::string(9, '\xff'));
  // A file that is not there gets a different message from one that opens but ends too early or
  // holds nonsense.
  expectRefused(cli({"--set", home.file("missing.flt"), files.path()}),
                "Datei " + home.file("missing.flt") + " kann nicht geöffnet werden");
  expectRefused(cli({"--set", truncated, files.path()}), "Stream-Read-Fehler");
  expectRefused(cli({"--set", garbage, "--dry-run", files.path()}), "Stream-Read-Fehler");
  // A broken default Set is refused too rather than half applied.
  home.mkdir("config");
  home.mkdir("config/velkaro");
  // With no --set on the command line the program takes its Set from here, because XDG_CONFIG_HOME
  // is home's config folder. The first 20 bytes are intact, which is what would tempt a reader
  // into using half a Set.
  home.write("config/velkaro/Standard.flt", whole.substr(0, 20));
  expectRefused(cli({files.path()}), "Stream-Read-Fehler");
}

// Only a standard Set that is not there at all means the start values;
// anything else in its place that cannot be read as a set file is refused,
// and a FIFO never holds the program up.
TEST_F(CliErrorsTest, AStandardSetThatIsThereButNoReadableFile) {
  home.mkdir("config");
  const std::string folder = home.mkdir("config/velkaro");
  const std::string standard = folder + "/Standard.flt";
  // Each make() puts another kind of thing at the same path and returns 0 on success, as the
  // system calls in it do.
  const struct {
    const char* what;
    std::function<int()> make;
  } cases[] = {
      {"a FIFO", [&] { return ::mkfifo(standard.c_str(), 0600); }},
      {"a folder", [&] { return ::mkdir(standard.c_str(), 0700); }},
      {"a link to a device", [&] { return ::symlink("/dev/zero", standard.c_str()); }},
      {"a dangling link", [&] { return ::symlink("nowhere.flt", standard.c_str()); }},
      {"a link to itself", [&] { return ::symlink("Standard.flt", standard.c_str()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link itself and not what it points to, so /dev/zero is left alone. In the first
    // round there is nothing to remove, which is no error.
    std::filesystem::remove(standard);
    ASSERT_EQ(c.make(), 0);
    expectRefused(cli({"--dry-run", files.path()}), "Datei " + standard + " kann nicht geöffnet werden");
  }

  // A link to a readable set file is that file.
  std::filesystem::remove(standard);
  TRenameSet upper;
  ResetSet(upper);
  upper.Umbenennen = true;
  upper.AutoVerzeichnis = false;
  upper.Upper = true;
  // The file lies in home and not in the work folder, where it would be listed as one more file to
  // rename.
  SaveSet(home.file("upper.flt"), upper);
  ASSERT_EQ(::symlink(home.file("upper.flt").c_str(), standard.c_str()), 0);
  const TProgramRun linked = cli({"--dry-run", files.path()});
  EXPECT_EQ(linked.Status, 0) << linked.Err;
  // Had the program fallen back on the start values, the target would read a/a.txt instead.
  EXPECT_EQ(linked.Out, "a.txt\tA.txt\tok\n");
}

// A standard Set its user may not read. Permission bits stop no root, so the
// program then runs as an ordinary user, from a copy everyone may run.
TEST_F(CliErrorsTest, AStandardSetThatCannotBeReadForItsPermissions) {
  home.mkdir("config");
  const std::string folder = home.mkdir("config/velkaro");
  const std::string standard = home.write("config/velkaro/Standard.flt", EncodeSet(TRenameSet{}));
  TempDir programs;
  const std::string program = programs.file("velkaro-cli");
  std::filesystem::copy_file(VELKARO_CLI_BINARY, program);
  // An ordinary user needs search permission on every one of these folders. If one stayed closed,
  // the run would fail there and not at Standard.flt, which is closed last.
  for (const std::string& open : {programs.path(), home.path(), home.file("config"), folder, files.path()})
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(standard.c_str(), 0), 0);
  // The checks come back as text instead of being made with EXPECT inside the callback; no text
  // means that all of them held.
  const std::string problems = WithPermissionChecks([&] {
    // Calls RunProgram directly because cli() would start the fixture's copy of the program
    // instead of the one in the opened folder.
    const TProgramRun run = RunProgram(program, {"--dry-run", files.path()},
                                       {"LC_ALL=C", "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.file("config")});
    std::string out;
    if (run.Status != 2) out += "status " + std::to_string(run.Status) + "; ";
    if (run.Err.find("Datei " + standard + " kann nicht geöffnet werden") == std::string::npos)
      out += "error " + run.Err + "; ";
    if (!run.Out.empty()) out += "printed " + run.Out;
    return out;
  });
  EXPECT_EQ(problems, "");
}

// Nothing was renamed in this folder before, so there is no batch to undo, and a dry run has to
// say so too.
TEST_F(CliErrorsTest, UndoWithoutABatchToTakeBack) {
  expectRefused(cli({"--undo", files.path()}), "in " + files.path() + " gibt es nichts rückgängig zu machen");
  expectRefused(cli({"--undo", "--dry-run", files.path()}), "nichts rückgängig");
}

TEST_F(CliErrorsTest, HelpExplainsEveryOptionAndVersionNamesTheProgram) {
  const TProgramRun help = cli({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Err, "");
  // The line break and two blanks in front make sure that the option has its own entry in the list
  // and is not just mentioned in some sentence.
  for (const char* option :
       {"--set DATEI.flt ", "--only MUSTER ", "--dry-run ", "--folders-only ", "--series VORLAGE ", "--start N ",
        "--undo ", "--help ", "--version ", "--save-set DATEI.flt\n", "--plan DATEI ", "--edit ", "--yes ",
        "--delete-start N "})
    EXPECT_NE(help.Out.find(std::string("\n  ") + option), std::string::npos) << option;
  EXPECT_NE(help.Out.find("Exit-Status"), std::string::npos);
  // Help answers whatever else the line holds.
  EXPECT_EQ(cli({"--bogus", "--help"}).Out, help.Out);

  const TProgramRun version = cli({"--version"});
  EXPECT_EQ(version.Status, 0);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // output begins with the program's name.
  EXPECT_EQ(version.Out.rfind("velkaro-cli ", 0), 0u) << version.Out;
  EXPECT_NE(version.Out.find("Lizenz: GPL-3.0-or-later"), std::string::npos) << version.Out;
}

}  // namespace
}  // namespace velkaro::test
