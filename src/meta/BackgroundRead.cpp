/*
 * Workers draw rows from one shared counter, so no row is read twice, and publish each through its
 * own ready flag, which lets FactsOf answer without a lock while reading goes on.
 */
#include "meta/BackgroundRead.h"

#include <algorithm>

#include "meta/FactCache.h"

namespace velkaro {

// An unknown core count is reported as 0 and still gives one thread; 6 cores give 3, 16 give 4.
unsigned DefaultReadThreads() { return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u); }

TBackgroundRead::TBackgroundRead(TFactCache& cache, std::vector<std::string> paths, unsigned threads)
    : FCache(cache),
      FPaths(std::move(paths)),
      FFacts(new std::shared_ptr<const TFileFacts>[FPaths.size()]),
      FReady(new std::atomic<bool>[FPaths.size()]) {
  for (std::size_t i = 0; i < FPaths.size(); ++i) FReady[i].store(false, std::memory_order_relaxed);
  const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), FPaths.size());
  FThreads.reserve(count);
  // Started last, since a worker uses the arrays and flags at once.
  for (std::size_t i = 0; i < count; ++i) FThreads.emplace_back([this] { work(); });
}

TBackgroundRead::~TBackgroundRead() {
  Stop();
  Wait();
}

void TBackgroundRead::Stop() { FStop.store(true, std::memory_order_relaxed); }

void TBackgroundRead::Wait() {
  for (std::thread& t : FThreads)
    if (t.joinable()) t.join();
}

void TBackgroundRead::work() {
  // Stop is noticed between files only; a file already begun is finished and published.
  while (!FStop.load(std::memory_order_relaxed)) {
    const std::size_t row = FNext.fetch_add(1, std::memory_order_relaxed);
    if (row >= FPaths.size()) return;
    FFacts[row] = FCache.Facts(FPaths[row]);
    // Pairs with the acquire in FactsOf: whoever sees true also sees the pointer stored above.
    FReady[row].store(true, std::memory_order_release);
    FDone.fetch_add(1, std::memory_order_acq_rel);
  }
}

const TFileFacts* TBackgroundRead::FactsOf(std::size_t row) const {
  if (row >= FPaths.size() || !FReady[row].load(std::memory_order_acquire)) return nullptr;
  return FFacts[row].get();
}

}  // namespace velkaro
