#pragma once
// A batch (or an undo) run in a child process that dies by SIGKILL at an exact
// moment: the n-th event, an event being one call of the file-call table
// (platform/FileOpsCalls.h) or one call of the progress hook. Counting events
// instead of waiting makes every kill land at the same step on every run.
// The directory calls that are not in the table (mkdir, rmdir) are reached
// through the progress hook, which the batch calls after every entry.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "files/BatchProgress.h"
#include "platform/FileOpsCalls.h"

namespace velkaro::test {

// Where to die: at event number Event (1 is the first; 0 never). Before: just
// before that call is made rather than just after it returned; the progress
// hook always dies after its call.
struct KillMoment {
  std::size_t Event = 0;
  bool Before = false;
};

class KillSwitch {
 public:
  // In the child: swaps every entry of the table in use for a counting one
  // and counts from zero.
  static void Arm(KillMoment moment) {
    moment_ = moment;
    events_ = 0;
    next_ = FileOpsCalls();
    FileOpsCalls() = {RenameNoReplace, Link, Unlink, Rename, Exchange};
  }
  static std::size_t Events() { return events_; }
  // The progress hook to give the batch: it counts, dies when due, goes on.
  static IBatchProgress* Progress() {
    static CountingProgress progress;
    return &progress;
  }

 private:
  class CountingProgress : public IBatchProgress {
   public:
    bool Continue(std::size_t, std::size_t) override {
      Before();
      After();
      return true;
    }
  };
  static void Before() {
    ++events_;
    if (events_ == moment_.Event && moment_.Before) ::raise(SIGKILL);
  }
  static void After() {
    if (events_ == moment_.Event) ::raise(SIGKILL);
  }
  template <class Call>
  static int Counted(Call call) {
    Before();
    const int result = call();
    const int error = errno;
    After();
    errno = error;
    return result;
  }
  static int RenameNoReplace(int a, const char* b, int c, const char* d) {
    return Counted([&] { return next_.RenameNoReplace(a, b, c, d); });
  }
  static int Link(int a, const char* b, int c, const char* d) {
    return Counted([&] { return next_.Link(a, b, c, d); });
  }
  static int Unlink(int a, const char* b) {
    return Counted([&] { return next_.Unlink(a, b); });
  }
  static int Rename(int a, const char* b, int c, const char* d) {
    return Counted([&] { return next_.Rename(a, b, c, d); });
  }
  static int Exchange(int a, const char* b, int c, const char* d) {
    return Counted([&] { return next_.Exchange(a, b, c, d); });
  }

  static inline KillMoment moment_;
  static inline std::size_t events_ = 0;
  static inline TFileOpsCalls next_;
};

// How the child ended.
struct ChildEnd {
  bool Killed = false;     // by SIGKILL
  int Code = -1;           // its exit code, when it ended on its own
  std::size_t Events = 0;  // the events it counted, when it ended on its own
};

// Runs work(progress) in a child process with the switch armed; work's result
// is the child's exit code. The child never returns into the test (its
// fixtures' folders belong to the parent).
inline ChildEnd RunInChild(KillMoment moment, const std::function<int(IBatchProgress*)>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    int code = 99;
    try {
      KillSwitch::Arm(moment);
      code = work(KillSwitch::Progress());
    } catch (const std::exception&) {
      code = 98;
    }
    const std::size_t events = KillSwitch::Events();
    if (::write(pipeFds[1], &events, sizeof events) != static_cast<ssize_t>(sizeof events)) code = 97;
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  ChildEnd end;
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) {
    ::close(pipeFds[0]);
    return end;
  }
  end.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) {
    end.Code = WEXITSTATUS(status);
    if (::read(pipeFds[0], &end.Events, sizeof end.Events) != static_cast<ssize_t>(sizeof end.Events)) end.Events = 0;
  }
  ::close(pipeFds[0]);
  return end;
}

// `count` moments spread evenly over events 1..events, from before the first
// call to after the last one, every other one dying before its call; every
// event twice (before and after) when there are fewer events than moments.
inline std::vector<KillMoment> SpreadOver(std::size_t events, std::size_t count) {
  std::vector<KillMoment> moments;
  if (events == 0 || count == 0) return moments;
  if (events * 2 <= count) {
    for (std::size_t e = 1; e <= events; ++e) {
      moments.push_back({e, true});
      moments.push_back({e, false});
    }
    return moments;
  }
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t event = count == 1 ? events : 1 + j * (events - 1) / (count - 1);
    moments.push_back({event, j % 2 == 0 && j + 1 < count});
  }
  return moments;
}

// A test's name from a kind's name: its letters and digits alone.
inline std::string TestNameOf(const char* kind) {
  std::string name;
  for (const char* c = kind; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

}  // namespace velkaro::test
