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

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/vga.h"

namespace {

constexpr std::size_t PlaneBytes = 4 * 80 * 480;   // 153,600
constexpr std::size_t FrameBytes = 640 * 480 * 4;  // 1,228,800

void StartScreen() {
  ResetMachine();
  ResetGraphics();
  SaveVideoMode();
  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
}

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

// Half horizontal and half vertical, of random lengths, all on the screen.
void RandomLines(benchmark::State& state) {
  StartScreen();
  struct Segment {
    int16_t x1, y1, x2, y2;
  };
  std::vector<Segment> lines;
  for (int i = 0; i < 1000; ++i) {
    const auto x = static_cast<int16_t>(Random(640));
    const auto y = static_cast<int16_t>(Random(480));
    if (i % 2 == 0) {
      lines.push_back({x, y, static_cast<int16_t>(Random(640)), y});
    } else {
      lines.push_back({x, y, x, static_cast<int16_t>(Random(480))});
    }
  }
  uint16_t colour = 0;
  for (auto _ : state) {
    for (const Segment& s : lines) DrawLine(s.x1, s.y1, s.x2, s.y2, colour++ & 15);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RandomLines);

void SaveAndRestoreButton(benchmark::State& state) {
  StartScreen();
  constexpr int16_t x1 = 8 * 12 + 3;  // x mod 8 = 3
  constexpr int16_t y1 = 100;
  constexpr int16_t x2 = x1 + 30;
  constexpr int16_t y2 = y1 + 20;
  std::vector<uint8_t> buffer(ImageSize(x1, y1, x2, y2));
  for (auto _ : state) {
    GetImage(x1, y1, x2, y2, buffer.data());
    PutImage(x1, y1, buffer.data(), PutCopy);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SaveAndRestoreButton);

void TextLine(benchmark::State& state) {
  StartScreen();
  std::string text;
  for (int i = 0; i < 80; ++i) text.push_back(static_cast<char>('A' + i % 26));
  for (auto _ : state) {
    OutTextXY(0, 200, text);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextLine);

void ConvertFrame(benchmark::State& state) {
  StartScreen();
  SetFillStyle(1, 6);
  Bar(100, 100, 400, 300);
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
