// A figure measured beside its baseline so that the host's load moves both
// alike: the two are timed in turns, a batch of one and then a batch of the
// other, for a number of pairs, and each pair gives one ratio. The ratios'
// minimum, median and maximum are the figure; a loaded or a throttled host
// slows both halves of a pair, so the median hardly moves.
//
// Plain C++ with the steady clock, so that the same measurement runs in the
// benchmark programs and as WebAssembly.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace pairs {

struct Ratio {
  double min = 0, median = 0, max = 0;
  double figureNs = 0;    // median time of one run of the figure
  double baselineNs = 0;  // median time of one run of the baseline
  int pairs = 0;
};

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nanoseconds per run of `body` over `runs` runs.
inline double TimeBatch(const std::function<void()>& body, int64_t runs) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  for (int64_t i = 0; i < runs; ++i) body();
  const std::chrono::duration<double, std::nano> d = Clock::now() - t0;
  return d.count() / static_cast<double>(runs);
}

// Runs enough that one batch takes about `batchNs`, found by doubling.
inline int64_t RunsForBatch(const std::function<void()>& body, double batchNs) {
  int64_t runs = 1;
  for (;;) {
    const double ns = TimeBatch(body, runs) * static_cast<double>(runs);
    if (ns >= batchNs || runs >= (int64_t{1} << 30)) {
      if (ns <= 0) return runs;
      return std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(runs) * batchNs / ns));
    }
    runs *= 2;
  }
}

// `count` pairs of batches of about `batchNs` each. The order within a pair
// alternates, so a drift of the host's speed during the run favours neither.
inline Ratio MeasurePairs(const std::function<void()>& figure,
                          const std::function<void()>& baseline, int count, double batchNs = 2e6) {
  const int64_t figureRuns = RunsForBatch(figure, batchNs);
  const int64_t baselineRuns = RunsForBatch(baseline, batchNs);
  std::vector<double> ratios, figureTimes, baselineTimes;
  for (int i = 0; i < count; ++i) {
    double f = 0, b = 0;
    if (i % 2 == 0) {
      b = TimeBatch(baseline, baselineRuns);
      f = TimeBatch(figure, figureRuns);
    } else {
      f = TimeBatch(figure, figureRuns);
      b = TimeBatch(baseline, baselineRuns);
    }
    figureTimes.push_back(f);
    baselineTimes.push_back(b);
    ratios.push_back(b > 0 ? f / b : 0);
  }
  Ratio r;
  r.pairs = count;
  if (ratios.empty()) return r;
  r.min = *std::min_element(ratios.begin(), ratios.end());
  r.max = *std::max_element(ratios.begin(), ratios.end());
  r.median = Median(ratios);
  r.figureNs = Median(figureTimes);
  r.baselineNs = Median(baselineTimes);
  return r;
}

}  // namespace pairs
