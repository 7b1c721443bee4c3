// velkaro-cli's progress line and Ctrl+C: the line shows only on a terminal,
// and Ctrl+C stops a real batch after the file in hand, leaving every file
// under exactly one of its two names and saying which rows were not reached.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "cli/CliFixture.h"
#include "cli/CliProgress.h"
#include "support/HomeEnvironment.h"

namespace velkaro::test {
namespace {

namespace fs = std::filesystem;

TEST(CliProgressTest, CtrlCUnderTheGuardOnlyAsksTheBatchToStop) {
  cli::TInterruptGuard guard;
  cli::TCliProgress progress(nullptr);
  EXPECT_TRUE(progress.Continue(1, 3));
  ::raise(SIGINT);  // would end the test program without the guard
  EXPECT_TRUE(cli::TInterruptGuard::Interrupted());
  EXPECT_FALSE(progress.Continue(2, 3));
  EXPECT_TRUE(progress.Stopped());
  EXPECT_EQ(progress.LastDone(), 2u);
}

TEST(CliProgressTest, DrawsOnlyWhereItIsToldAndClearsItsLine) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(cli::ProgressStream(file), nullptr) << "a file is no terminal";
  {
    cli::TCliProgress progress(file);
    progress.Continue(1, 20000);
    progress.Continue(2, 20000);  // too soon after the first to be drawn
  }
  std::rewind(file);
  char buffer[128] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(buffer, n), "\r1 von 20000 Dateien\r\033[K");
}

class CliInterruptTest : public CliFixture {
 protected:
  static constexpr int kFiles = 20000;
  static std::string oldName(int i) { return "f" + std::to_string(i) + ".txt"; }
  static std::string newName(int i) { return "F" + std::to_string(i) + ".txt"; }
};

// A set file: everything in capitals, renamed in place, no subfolders.
std::string upperSet() {
  std::string bytes(45, '\0');
  bytes[8] = 3;                    // ChangeNum
  bytes[12] = char(0xE8);          // ChangeTime 1000
  bytes[13] = 3;
  bytes[36 + 2] = 1;               // Upper
  bytes[36 + 8] = 1;               // Umbenennen
  return bytes;
}

TEST_F(CliInterruptTest, CtrlCStopsARealBatchAfterTheFileInHand) {
  for (int i = 0; i < kFiles; ++i) files.write(oldName(i), std::to_string(i));
  const std::string set = home.write("upper.flt", upperSet());

  // stderr on a terminal of our own, so the program draws its progress;
  // the first drawing says the batch has begun.
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string outPath = home.file("out.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  posix_spawn_file_actions_addclose(&actions, master);
  const std::string program = VELKARO_CLI_BINARY;
  std::vector<std::string> args{program, "--set", set, files.path()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  THomeEnvironment env(home.path());
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.get()), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(slave);

  std::string drawn;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (drawn.find("Dateien") == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    drawn.append(buffer, std::size_t(n));
  }
  ::kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(master);

  EXPECT_NE(drawn.find(" von 20000 Dateien"), std::string::npos) << drawn;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 130);

  std::string out;
  ASSERT_TRUE(ReadWholeFile(outPath, out));
  std::map<std::string, std::string> statusOf;
  for (const std::string& line : lines(out)) {
    const std::vector<std::string> fields = Fields(line);
    ASSERT_EQ(fields.size(), 3u) << line;
    statusOf[fields[0]] = fields[2];
  }
  ASSERT_EQ(statusOf.size(), std::size_t(kFiles));
  int done = 0, notReached = 0;
  for (int i = 0; i < kFiles; ++i) {
    const bool isNew = fs::exists(files.file(newName(i)));
    const bool isOld = fs::exists(files.file(oldName(i)));
    ASSERT_NE(isNew, isOld) << oldName(i) << " must be under exactly one name";
    std::string content;
    ASSERT_TRUE(ReadWholeFile(files.file(isNew ? newName(i) : oldName(i)), content));
    EXPECT_EQ(content, std::to_string(i));
    EXPECT_EQ(statusOf[oldName(i)], isNew ? "ok" : "cancelled") << oldName(i);
    done += isNew;
    notReached += isOld;
  }
  EXPECT_GT(done, 0);
  EXPECT_GT(notReached, 0) << "the signal came after the batch; the test needs a longer one";
}

}  // namespace
}  // namespace velkaro::test
