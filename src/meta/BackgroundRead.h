#pragma once
// Reads the facts of a list of files on a few worker threads while the
// caller goes on; each row's facts can be asked for as soon as they arrived.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileFacts.h"

namespace velkaro {

class TFactCache;

// A few threads: the reading waits on the disk and on the libraries' parsing,
// and the window's thread must keep a core.
unsigned DefaultReadThreads();

class TBackgroundRead : public IFileFacts {
 public:
  // Starts at once; paths[i] is row i.
  TBackgroundRead(TFactCache& cache, std::vector<std::string> paths, unsigned threads = DefaultReadThreads());
  ~TBackgroundRead() override;  // stops and waits for the threads
  TBackgroundRead(const TBackgroundRead&) = delete;
  TBackgroundRead& operator=(const TBackgroundRead&) = delete;

  std::size_t Total() const { return FPaths.size(); }
  std::size_t Done() const { return FDone.load(std::memory_order_acquire); }
  bool Finished() const { return Done() == Total(); }
  // Rows not read yet stay without facts; Finished() then never comes true.
  void Stop();
  // Blocks until every row is read, or the read was stopped.
  void Wait();

  const TFileFacts* FactsOf(std::size_t row) const override;

 private:
  void work();

  TFactCache& FCache;
  std::vector<std::string> FPaths;
  std::unique_ptr<std::shared_ptr<const TFileFacts>[]> FFacts;
  std::unique_ptr<std::atomic<bool>[]> FReady;
  std::atomic<std::size_t> FNext{0};
  std::atomic<std::size_t> FDone{0};
  std::atomic<bool> FStop{false};
  std::vector<std::thread> FThreads;
};

}  // namespace velkaro
