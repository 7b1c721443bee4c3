#pragma once
// Helpers of the benchmarks that work on a real folder. Disk work is at the
// mercy of whatever else the machine does, so a subject and its baseline are
// measured in alternating rounds inside the subject's benchmark: the subject
// records both, and the baseline's benchmark plays its rounds back. A burst of
// load elsewhere then hits both sides alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/FileErrorReporter.h"

namespace velkaro::bench {

// A fresh folder under /tmp, removed with everything in it at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/velkaro-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void Touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  ::close(fd);
}

template <class Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline's rounds, measured by the subject's benchmark, played back.
inline void PlayBack(benchmark::State& state, const std::vector<double>& rounds) {
  if (rounds.empty()) return state.SkipWithError("run together with its subject");
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(rounds[i++ % rounds.size()]);
}

// How Google Benchmark names a benchmark run with a fixed round count and
// manual time.
inline std::string ManualName(const std::string& benchmark, int rounds) {
  return benchmark + "/iterations:" + std::to_string(rounds) + "/manual_time";
}

// The bare loop's one call per file: a rename that never replaces.
inline int RenameNoReplaceAt(const std::string& source, const std::string& target) {
  return ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
}

// Counts a batch's failures; a benchmark expects none.
struct CountingReporter : IFileErrorReporter {
  void ReportFileError(const std::string&) override { ++failures; }
  bool Silenced() const override { return true; }
  void SetSilenced(bool) override {}
  int failures = 0;
};

}  // namespace velkaro::bench
