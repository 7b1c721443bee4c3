/*
 * Spawns a program with its output sent to files in a temporary folder, waits for it to end and
 * reads both files into the result. The reading has to come after the wait, when the output is
 * complete, and before the folder object goes out of scope. A failed spawn returns early, with
 * Status still -1 and a text in Err.
 */
#include "cli/RunProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace velkaro::test {

namespace {

// The result points into words, which must outlive it unchanged; the closing null ends the list
// for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) result.push_back(word.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& workingFolder) {
  // Files rather than pipes: nothing can block however much either stream gets.
  const TempDir capture;
  const std::string outPath = capture.file("out"), errPath = capture.file("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Actions run in the order added, so both capture files are open before the folder changes.
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  std::vector<std::string> argWords{program};
  argWords.insert(argWords.end(), args.begin(), args.end());
  std::vector<std::string> envWords = env;
  std::vector<char*> argv = pointers(argWords), envp = pointers(envWords);
  pid_t child = 0;
  TProgramRun run;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.Err = "cannot start " + program;
    return run;
  }
  int status = 0;
  // A signal to the test program can interrupt the wait, which is then repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  ReadWholeFile(outPath, run.Out);
  ReadWholeFile(errPath, run.Err);
  return run;
}

}  // namespace velkaro::test
