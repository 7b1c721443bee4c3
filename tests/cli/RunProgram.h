#pragma once
// Runs one of the built programs as a shell would, with the environment given
// and nothing else, and keeps what it printed.
#include <string>
#include <vector>

namespace velkaro::test {

struct TProgramRun {
  int Status = -1;  // the exit status; -1 when it did not exit normally
  std::string Out;
  std::string Err;
};

// args without the program's name; env as "NAME=value" words; an empty
// workingFolder keeps the test's own.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& workingFolder = {});

}  // namespace velkaro::test
