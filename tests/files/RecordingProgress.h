#pragma once
// Stands in for a progress window: writes down every call and plays the user
// who presses "Abbrechen" once a given number of files is done.
#include <cstddef>
#include <string>
#include <vector>

#include "files/BatchProgress.h"

namespace velkaro::test {

class RecordingProgress : public IBatchProgress {
 public:
  explicit RecordingProgress(std::size_t stopAt = SIZE_MAX) : stopAt_(stopAt) {}
  bool Continue(std::size_t done, std::size_t total) override {
    calls.push_back(std::to_string(done) + "/" + std::to_string(total));
    return done < stopAt_;
  }
  std::vector<std::string> calls;

 private:
  std::size_t stopAt_;
};

}  // namespace velkaro::test
