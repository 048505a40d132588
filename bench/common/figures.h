// The benchmark programs' figures: each one a case measured beside its
// baseline in interleaved pairs (pairs.h), registered with the benchmark
// library so that its --benchmark_filter selects figures and its
// --benchmark_out writes them as JSON (the ratios and times are the
// counters). The console shows one line per figure: the two median times,
// the ratio's minimum, median and maximum, and its target, met or not.
//
// Options of their own, taken out before the library sees the rest:
//   --pairs=N      pairs per figure (default 20)
//   --batch-ms=X   length of one timed batch (default 2)
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pairs.h"

namespace figures {

inline int Pairs = 20;
inline double BatchMs = 2;

// A figure's work: `prepare` once, then `figure` and `baseline` in pairs.
// A target of 0 means the figure is shown without one. `met` says whether
// the median ratio is within the target.
struct Figure {
  std::string name;
  std::string baseline;
  double target = 0;
  std::function<void()> prepare;
  std::function<void()> figure;
  std::function<void()> measureBaseline;
  std::function<void()> finish;  // after the pairs, if given
  // If given and it says why, the figure is skipped for that reason.
  std::function<std::string()> unavailable;
};

inline void Register(Figure f) {
  const std::string label = "beside " + f.baseline;
  benchmark::RegisterBenchmark(
      f.name.c_str(),
      [f, label](benchmark::State& state) {
        if (f.unavailable) {
          if (const std::string why = f.unavailable(); !why.empty()) {
            state.SkipWithError(why.c_str());
            for (auto _ : state) {
            }
            return;
          }
        }
        if (f.prepare) f.prepare();
        pairs::Ratio r;
        for (auto _ : state)
          r = pairs::MeasurePairs(f.figure, f.measureBaseline, Pairs, BatchMs * 1e6);
        if (f.finish) f.finish();
        state.counters["ratio_min"] = r.min;
        state.counters["ratio_median"] = r.median;
        state.counters["ratio_max"] = r.max;
        state.counters["figure_ns"] = r.figureNs;
        state.counters["baseline_ns"] = r.baselineNs;
        state.counters["pairs"] = r.pairs;
        state.counters["target"] = f.target;
        state.counters["met"] = f.target <= 0 || r.median <= f.target ? 1 : 0;
        state.SetLabel(label);
      })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

// One line per figure.
class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    std::printf("%-34s %12s   %-34s %12s   %-22s %s\n", "figure", "median", "baseline", "median",
                "ratio min/median/max", "target");
    return true;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::printf("%-34s skipped: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      const auto counter = [&run](const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
      };
      char ratio[64];
      std::snprintf(ratio, sizeof ratio, "%.2f / %.2f / %.2f", counter("ratio_min"),
                    counter("ratio_median"), counter("ratio_max"));
      std::string target = "-";
      if (counter("target") > 0) {
        char t[48];
        std::snprintf(t, sizeof t, "<= %.2g: %s", counter("target"),
                      counter("met") != 0 ? "met" : "NOT met");
        target = t;
      }
      std::string baseline = run.report_label;
      if (baseline.rfind("beside ", 0) == 0) baseline.erase(0, 7);
      std::string name = run.benchmark_name();
      if (const auto slash = name.find("/iterations:"); slash != std::string::npos)
        name.erase(slash);
      std::printf("%-34s %9.1f us   %-34s %9.1f us   %-22s %s\n", name.c_str(),
                  counter("figure_ns") / 1e3, baseline.c_str(), counter("baseline_ns") / 1e3, ratio,
                  target.c_str());
    }
    std::fflush(stdout);
  }
};

// Takes --pairs and --batch-ms out of argv; false after a message if one
// of them is not a number.
inline bool TakeOptions(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    char* end = nullptr;
    if (std::strncmp(a, "--pairs=", 8) == 0) {
      Pairs = static_cast<int>(std::strtol(a + 8, &end, 10));
      if (*end != '\0' || Pairs < 1) {
        std::fprintf(stderr, "%s: --pairs takes a whole number of at least 1\n", argv[0]);
        return false;
      }
      continue;
    }
    if (std::strncmp(a, "--batch-ms=", 11) == 0) {
      BatchMs = std::strtod(a + 11, &end);
      if (*end != '\0' || !(BatchMs > 0)) {
        std::fprintf(stderr, "%s: --batch-ms takes a number of milliseconds above 0\n", argv[0]);
        return false;
      }
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}

// The programs' main: the options, the figures registered by `add`, the
// runs; 1 on a bad option.
inline int Main(int argc, char** argv, const std::function<void()>& add) {
  if (!TakeOptions(argc, argv)) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  add();
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace figures
