#pragma once
// The environment of a spawned program that must not see the user's home:
// this process's environment with HOME set to a folder of the caller's and
// XDG_CONFIG_HOME to its "config" subfolder, so whatever the program saves
// (undo journals, the Set of its last run) lands there.
#include <string>
#include <vector>

namespace velkaro::test {

class THomeEnvironment {
 public:
  explicit THomeEnvironment(const std::string& home);
  // For posix_spawn and execve: valid while the object lives.
  char** get() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace velkaro::test
