// Drawing costs of the graphics layer on the stand-in adapter, each beside a
// baseline of plain memory traffic measured in the same run: a full-screen
// bar against a memset of the four planes' visible bytes (4 x 38,400), the
// plane-to-RGBA conversion against a memcpy of one 640 x 480 RGBA frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics_cases.h"

namespace {

using namespace graphics_cases;

void MemsetBaseline(benchmark::State& state) {
  std::vector<uint8_t> block(PlaneBytes);
  uint8_t value = 0;
  for (auto _ : state) {
    std::memset(block.data(), value++, block.size());
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetBaseline);

void MemcpyBaseline(benchmark::State& state) {
  std::vector<uint8_t> from(FrameBytes, 1);
  std::vector<uint8_t> to(FrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemcpyBaseline);

void FullScreenBar(benchmark::State& state) {
  StartScreen();
  uint16_t colour = 0;
  for (auto _ : state) {
    SetFillStyle(1, colour++ & 15);
    Bar(0, 0, 639, 479);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullScreenBar);

void RandomLines(benchmark::State& state) {
  StartScreen();
  const std::vector<Segment> lines = graphics_cases::RandomLines();
  uint16_t colour = 0;
  for (auto _ : state) {
    DrawLines(lines, colour);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RandomLines);

void SaveAndRestoreButton(benchmark::State& state) {
  StartScreen();
  std::vector<uint8_t> buffer = ButtonBuffer();
  for (auto _ : state) {
    graphics_cases::SaveAndRestoreButton(buffer);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SaveAndRestoreButton);

void TextLine(benchmark::State& state) {
  StartScreen();
  const std::string text = EightyCharacters();
  for (auto _ : state) {
    OutTextXY(0, 200, text);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextLine);

void ConvertFrame(benchmark::State& state) {
  StartConvertScreen();
  std::vector<uint32_t> frame(640 * 480);
  for (auto _ : state) {
    VgaConvertFrame(frame.data(), 480, PixelOrder::Rgba);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ConvertFrame);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanoseconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) {
        nanoseconds[run.benchmark_name()] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintRatio(const RatioReporter& r, const char* label, const char* figure, const char* base,
                double target) {
  const auto f = r.nanoseconds.find(figure);
  const auto b = r.nanoseconds.find(base);
  if (f == r.nanoseconds.end() || b == r.nanoseconds.end() || b->second <= 0) return;
  const double ratio = f->second / b->second;
  std::printf("%-28s = %7.2f", label, ratio);
  if (target > 0) std::printf("   (target %.0fx: %s)", target, ratio <= target ? "met" : "missed");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatio(reporter, "bar/memset", "FullScreenBar", "MemsetBaseline", 8);
  PrintRatio(reporter, "convert/memcpy", "ConvertFrame", "MemcpyBaseline", 3);
  PrintRatio(reporter, "1000 lines/memset", "RandomLines", "MemsetBaseline", 0);
  PrintRatio(reporter, "31x21 get+put/memset", "SaveAndRestoreButton", "MemsetBaseline", 0);
  PrintRatio(reporter, "80 characters/memset", "TextLine", "MemsetBaseline", 0);
  return 0;
}
