// A console reporter that also keeps each benchmark's time per iteration, so
// that a benchmark program can print its ratios in the same run.
#ifndef TESSERIN_BENCH_RATIO_REPORT_H
#define TESSERIN_BENCH_RATIO_REPORT_H

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReport : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that figures written to a file or a pipe
  // stay plain text.
  RatioReport()
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates of repeated runs (for example "..._median") are kept
      // under their own names beside the single runs.
      if ((run.run_type == Run::RT_Iteration && run.iterations > 0) ||
          run.run_type == Run::RT_Aggregate) {
        nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() *
                                             benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                             benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints measured / baseline and whether it is within the target ratio.
  void PrintRatio(const std::string& measured, const std::string& baseline, double target) const {
    double ratio = 0;
    if (!Ratio(measured, baseline, &ratio)) return;
    std::printf("ratio %s / %s = %.3f (target <= %.2f: %s)\n", measured.c_str(), baseline.c_str(),
                ratio, target, ratio <= target ? "met" : "NOT met");
  }

  // Prints measured / baseline for a comparison that has no target.
  void PrintRatio(const std::string& measured, const std::string& baseline) const {
    double ratio = 0;
    if (!Ratio(measured, baseline, &ratio)) return;
    std::printf("ratio %s / %s = %.3f\n", measured.c_str(), baseline.c_str(), ratio);
  }

 private:
  // False, after saying so, when either figure is missing.
  bool Ratio(const std::string& measured, const std::string& baseline, double* ratio) const {
    auto m = nanoseconds_.find(measured);
    auto b = nanoseconds_.find(baseline);
    if (m == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0) {
      std::printf("ratio %s / %s: not measured\n", measured.c_str(), baseline.c_str());
      return false;
    }
    *ratio = m->second / b->second;
    return true;
  }

  std::map<std::string, double> nanoseconds_;
};

// Runs the registered benchmarks with the report and returns it for ratios.
inline void RunWithReport(int argc, char** argv, RatioReport& report) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
}

#endif
