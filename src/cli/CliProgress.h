#pragma once
// A running batch of velkaro-cli: a one-line progress on a terminal, and
// Ctrl+C, which stops the batch after the file in hand instead of killing the
// program between two steps of a move.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "files/BatchProgress.h"

namespace velkaro::cli {

// Catches SIGINT while the object lives; the default answer (end the program)
// comes back when it goes.
class TInterruptGuard {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;
  // Whether Ctrl+C came since the guard was made.
  static bool Interrupted();
};

class TCliProgress final : public IBatchProgress {
 public:
  // line: where the progress goes, or nullptr for none (stderr that is no
  // terminal). next, when given, hears every step as well.
  TCliProgress(std::FILE* line, IBatchProgress* next = nullptr);
  ~TCliProgress() override;  // clears the line again

  bool Continue(std::size_t done, std::size_t total) override;
  // Whether the batch was told to stop.
  bool Stopped() const { return stopped_; }
  // The done count of the last step.
  std::size_t LastDone() const { return lastDone_; }

 private:
  std::FILE* line_;
  IBatchProgress* next_;
  std::int64_t lastDrawMs_ = 0;
  std::size_t lastDone_ = 0;
  bool drawn_ = false;
  bool stopped_ = false;
};

// The progress's stream for err: err itself when it is a terminal, else none.
std::FILE* ProgressStream(std::FILE* err);

}  // namespace velkaro::cli
