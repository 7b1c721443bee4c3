/*
 * Lets the user rename the checked files in a text editor. RunEdit writes one escaped line per
 * checked entry to a temporary file, waits for the editor to end, reads the file back and turns
 * its lines into a plan. Line i belongs to checked entry i, so the number of lines must not
 * change. The plan is then placed on the list and run through the caller's batch: at once with
 * options.Yes, otherwise as a dry run first, followed by a real run only after a yes at a
 * terminal.
 */
#include "cli/EditNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/CliRun.h"
#include "cli/Escape.h"
#include "cli/LineWriter.h"
#include "files/BatchTarget.h"
#include "platform/ReadFile.h"
#include "platform/SystemError.h"
#include "platform/WriteAll.h"

extern char** environ;

namespace velkaro::cli {

namespace {

constexpr const char* kNothingRenamed = "; nichts wurde umbenannt";

void printError(std::FILE* err, const std::string& text) { std::fprintf(err, "velkaro-cli: %s\n", text.c_str()); }

// Tries each colon-separated piece of PATH in turn. An empty piece means the current directory, so
// "/usr/bin::/bin" tries /usr/bin, "." and /bin.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// The temporary file the editor works on; gone when the edit ends.
class TEditFile {
 public:
  TEditFile() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/velkaro-XXXXXX.txt";
    // The 4 is the length of ".txt", the part mkstemps leaves alone. It replaces the six X in
    // place, so path_ holds the real name afterwards.
    fd_ = ::mkstemps(path_.data(), 4);
  }
  ~TEditFile() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(path_.c_str());
    }
  }
  // A copy would close the same descriptor and unlink the same path a second time.
  TEditFile(const TEditFile&) = delete;
  TEditFile& operator=(const TEditFile&) = delete;
  bool Made() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// Runs the editor on path as a shell would, so "$VISUAL" may carry its own
// words ("code --wait"); the shell makes way for it (exec), so its own status
// or signal is what we see. Returns an empty text when it exited with status 0,
// else why not.
std::string runEditor(const std::string& command, const std::string& path) {
  // The path travels as an argument, not as script text, so blanks or quotes in it stay harmless
  // to the shell; the second "sh" in argv only fills $0. "code --wait" becomes: exec code --wait
  // "$@".
  const std::string script = "exec " + command + " \"$@\"";
  const char* argv[] = {"sh", "-c", script.c_str(), "sh", path.c_str(), nullptr};
  pid_t child = 0;
  // posix_spawn returns its error number instead of setting errno.
  if (const int error = ::posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ);
      error != 0)
    return "der Editor " + command + " kann nicht gestartet werden: " + SystemErrorText(error);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFSIGNALED(status))
    return "der Editor " + command + " wurde durch Signal " + std::to_string(WTERMSIG(status)) + " beendet";
  return "der Editor " + command + " endete mit Status " + std::to_string(WEXITSTATUS(status));
}

// The lines are views into text, which must outlive them. A final line break adds no line:
// "a\nb\n" and "a\nb" both give two, while "a\n\n" gives "a" and an empty one.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The files the plan moves: what the question counts.
std::size_t movesOfThePlan(const TEntryList& list, const std::string& folder) {
  std::size_t moves = 0;
  for (const TNameEntry* entry : list.Entries())
    if (entry->Checked && entry->Clash == TClash::None &&
        RelativeTarget(folder, BatchTarget(*entry, folder, true)) != entry->CurrentName.view())
      ++moves;
  return moves;
}

// The end of the input and an empty answer both count as no; only the first character decides.
bool confirmed(std::size_t moves, std::FILE* err) {
  std::fprintf(err, "%zu %s umbenennen? [j/N] ", moves, moves == 1 ? "Datei" : "Dateien");
  std::fflush(err);
  char answer[64] = {};
  if (!std::fgets(answer, sizeof answer, stdin)) return false;
  return answer[0] == 'j' || answer[0] == 'J' || answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace

// A variable that is set but empty counts as not set.
std::string EditorCommand(const char* visual, const char* editor, bool systemEditor) {
  if (visual && *visual) return visual;
  if (editor && *editor) return editor;
  return systemEditor ? "editor" : "vi";
}

int RunEdit(const TCliOptions& options, const TRenameSet& set, bool fromPreview, TEntryList& list,
            const std::string& folder, const TBatchRunner& batch, std::FILE* out, std::FILE* err) {
  const std::vector<TNameEntry*> entries = list.CheckedEntries();
  if (entries.empty()) return kExitDone;
  std::string text;
  for (const TNameEntry* entry : entries) {
    if (fromPreview) {
      AppendEscaped(text, RelativeTarget(folder, BatchTarget(*entry, folder, set.AutoVerzeichnis)));
    } else {
      AppendEscaped(text, entry->CurrentName);
    }
    text += '\n';
  }
  const TEditFile file;
  // errno still holds the mkstemps failure here, as nothing between the constructor and this line
  // changes it.
  if (const int error = file.Made() ? WriteAll(file.Descriptor(), text) : errno; error != 0) {
    printError(err, "die Datei für den Editor kann nicht angelegt werden: " + SystemErrorText(error));
    return kExitUsage;
  }
  const std::string command = EditorCommand(std::getenv("VISUAL"), std::getenv("EDITOR"), onPath("editor"));
  if (const std::string failure = runEditor(command, file.Path()); !failure.empty()) {
    printError(err, failure + kNothingRenamed);
    return kExitUsage;
  }
  // Editors save by writing a new file in the old one's place: read it by name.
  std::string edited;
  if (const TReadStatus read = ReadRegularFile(file.Path(), edited); read.Result != TReadResult::Ok) {
    printError(err, "die Datei des Editors kann nicht gelesen werden: " + SystemErrorText(read.Errno) +
                        kNothingRenamed);
    return kExitUsage;
  }
  const std::vector<std::string_view> lines = splitLines(edited);
  if (lines.size() != entries.size()) {
    printError(err, "die Datei hat " + std::to_string(lines.size()) + " Zeilen statt " +
                        std::to_string(entries.size()) + kNothingRenamed);
    return kExitUsage;
  }
  // All lines are unescaped before the plan touches the list, so a bad escape in the last line
  // leaves the list as it was.
  std::vector<TPlanLine> plan(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    plan[i] = {entries[i]->CurrentName.str(), {}, i + 1};
    if (!AppendUnescaped(plan[i].NewName, lines[i])) {
      printError(err, "Zeile " + std::to_string(i + 1) + ": ein \\ steht nicht vor t, n, r oder \\" + kNothingRenamed);
      return kExitUsage;
    }
  }
  const std::vector<TPlanLine> missing = PlacePlan(list, folder, plan);
  if (options.Yes) return RunPlacedPlan(missing, options.DryRun, batch, out);
  const int status = RunPlacedPlan(missing, true, batch, out);
  if (options.DryRun || !::isatty(STDIN_FILENO)) return status;
  // The rows go to out and the question to err; without the flush the question could appear before
  // the rows it asks about.
  std::fflush(out);
  const std::size_t moves = movesOfThePlan(list, folder);
  if (moves == 0 || !confirmed(moves, err)) return status;
  return RunPlacedPlan(missing, false, batch, out);
}

}  // namespace velkaro::cli
