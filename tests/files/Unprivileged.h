#pragma once
// Folder permissions only bite for ordinary users; root passes every check.
// Scenarios that need them run here: directly for an ordinary user, and for root
// in a child process that has given root up (user and group 65534).
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velkaro::test {

// Runs the scenario and returns what it returns: a description of what did not
// hold, empty when everything did.
inline std::string WithPermissionChecks(const std::function<std::string()>& scenario) {
  if (::geteuid() != 0) return scenario();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string result = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? scenario() : "cannot drop root";
    if (result.empty() && ::geteuid() == 0) result = "still root";
    const ssize_t written = ::write(pipeFds[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "scenario process failed: " + result;
  return result;
}

}  // namespace velkaro::test
