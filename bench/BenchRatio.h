#pragma once
// Runs the registered benchmarks and then prints each bound we hold ourselves
// to, as a ratio against a baseline measured in the same run or as an absolute
// figure. Returns non-zero when a bound is broken.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velkaro::bench {

struct Bound {
  std::string label;
  std::string subject;   // benchmark name as Google Benchmark prints it
  std::string baseline;  // empty: absolute bound on subject's time / perItems, in ns
  double limit;          // ratio limit, or ns limit when baseline is empty; 0: no bound, for comparison or scale
  double perItems = 1;
};

class RecordingReporter : public ::benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        nsPerIteration[r.benchmark_name()] = r.GetAdjustedRealTime() * NsPerUnit(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nsPerIteration;

 private:
  static double NsPerUnit(::benchmark::TimeUnit u) {
    switch (u) {
      case ::benchmark::kNanosecond: return 1;
      case ::benchmark::kMicrosecond: return 1e3;
      case ::benchmark::kMillisecond: return 1e6;
      case ::benchmark::kSecond: return 1e9;
    }
    return 1;
  }
};

inline int RunWithBounds(int argc, char** argv, const std::vector<Bound>& bounds) {
  ::benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);
  ::benchmark::Shutdown();
  int failed = 0;
  std::printf("\n");
  for (const Bound& b : bounds) {
    auto s = reporter.nsPerIteration.find(b.subject);
    if (s == reporter.nsPerIteration.end()) {
      std::printf("%-60s  (not run)\n", b.label.c_str());
      continue;
    }
    if (b.baseline.empty() && b.limit == 0) {
      std::printf("%-60s  %10.1f ms  (no bound)\n", b.label.c_str(), s->second / b.perItems / 1e6);
      continue;
    }
    if (b.baseline.empty()) {
      const double v = s->second / b.perItems;
      const bool ok = v <= b.limit;
      failed += !ok;
      std::printf("%-60s  %10.1f ms  (bound %.1f ms)  %s\n", b.label.c_str(), v / 1e6, b.limit / 1e6, ok ? "ok" : "OVER");
    } else {
      auto base = reporter.nsPerIteration.find(b.baseline);
      if (base == reporter.nsPerIteration.end() || base->second <= 0) {
        std::printf("%-60s  (baseline not run)\n", b.label.c_str());
        continue;
      }
      const double ratio = s->second / base->second;
      if (b.limit == 0) {
        std::printf("%-60s  ratio %6.2f  (%.1f ms / %.1f ms, no bound)\n", b.label.c_str(), ratio, s->second / 1e6,
                    base->second / 1e6);
        continue;
      }
      const bool ok = ratio <= b.limit;
      failed += !ok;
      std::printf("%-60s  ratio %6.2f  (%.1f ms / %.1f ms, bound %.2f)  %s\n", b.label.c_str(), ratio,
                  s->second / 1e6, base->second / 1e6, b.limit, ok ? "ok" : "OVER");
    }
  }
  return failed ? 1 : 0;
}

}  // namespace velkaro::bench
