/*
 * Builds the environment as owned strings first and as a null-terminated array of pointers into
 * them second.
 */
#include "support/HomeEnvironment.h"

#include <string_view>

extern char** environ;

namespace velkaro::test {

THomeEnvironment::THomeEnvironment(const std::string& home) {
  for (char** word = environ; *word; ++word) {
    const std::string_view assignment(*word);
    if (assignment.starts_with("HOME=") || assignment.starts_with("XDG_CONFIG_HOME=")) continue;
    words_.emplace_back(assignment);
  }
  words_.push_back("HOME=" + home);
  words_.push_back("XDG_CONFIG_HOME=" + home + "/config");
  // Taken once words_ is complete: a later push_back could move the strings and leave these
  // pointers dangling.
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

}  // namespace velkaro::test
