/*
 * Lets a batch show its progress and be halted between files. The signal handler only sets a flag;
 * Continue reads it at each step, asks next_ as well and answers whether to go on. ProgressStream
 * picks the terminal to draw on, or none.
 */
#include "cli/CliProgress.h"

#include <csignal>
#include <unistd.h>

#include <cstdint>

#include "kit/CoarseClock.h"

namespace velkaro::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;
// One slot for the handler to restore, so only one guard may live at a time: a second would
// overwrite it with onInterrupt.
struct sigaction previous {};

extern "C" void onInterrupt(int) { interrupted = 1; }

// A terminal redraws a line quickly, but tens of thousands of writes would
// still cost more than the renames.
constexpr std::int64_t kRedrawMs = 100;

}  // namespace

TInterruptGuard::TInterruptGuard() {
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the file calls in hand finish normally
  ::sigaction(SIGINT, &action, &previous);
}

TInterruptGuard::~TInterruptGuard() { ::sigaction(SIGINT, &previous, nullptr); }

bool TInterruptGuard::Interrupted() { return interrupted != 0; }

TCliProgress::TCliProgress(std::FILE* line, IBatchProgress* next) : line_(line), next_(next) {}

TCliProgress::~TCliProgress() {
  if (drawn_) {
    std::fputs("\r\033[K", line_);
    std::fflush(line_);
  }
}

bool TCliProgress::Continue(std::size_t done, std::size_t total) {
  lastDone_ = done;
  // next_ is asked even after a stop, and stopped_, once set, stays set.
  if (next_ && !next_->Continue(done, total)) stopped_ = true;
  if (TInterruptGuard::Interrupted()) stopped_ = true;
  if (line_) {
    const std::int64_t now = CoarseMonotonicMs();
    // The first step draws at once, whatever the clock says.
    if (!drawn_ || now - lastDrawMs_ >= kRedrawMs) {
      lastDrawMs_ = now;
      drawn_ = true;
      std::fprintf(line_, "\r%zu von %zu Dateien", done, total);
      std::fflush(line_);
    }
  }
  return !stopped_;
}

std::FILE* ProgressStream(std::FILE* err) { return err && ::isatty(::fileno(err)) ? err : nullptr; }

}  // namespace velkaro::cli
