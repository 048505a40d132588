// The graphics benchmark's cases on a plain timing loop, so the same program
// runs natively and as WebAssembly (where there is no benchmark library):
// each case is timed over repeated batches and the best batch kept, beside
// the memset and memcpy baselines measured in the same run. Prints one line
// per case, nanoseconds per iteration, for compare.sh to set side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/vga.h"

namespace {

constexpr std::size_t PlaneBytes = 4 * 80 * 480;   // 153,600
constexpr std::size_t FrameBytes = 640 * 480 * 4;  // 1,228,800

volatile uint32_t Sink = 0;

void StartScreen() {
  ResetMachine();
  ResetGraphics();
  SaveVideoMode();
  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
}

// Best time per iteration over batches that each run for about 20 ms.
template <class F>
double NanosecondsPerIteration(F&& body) {
  using Clock = std::chrono::steady_clock;
  int batch = 1;
  for (;;) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) body();
    if (Clock::now() - t0 > std::chrono::milliseconds(20)) break;
    batch *= 2;
  }
  double best = 1e300;
  for (int round = 0; round < 15; ++round) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) body();
    std::chrono::duration<double, std::nano> d = Clock::now() - t0;
    best = std::min(best, d.count() / batch);
  }
  return best;
}

void Report(const char* name, double ns) { std::printf("%-22s %14.1f ns\n", name, ns); }

}  // namespace

int main() {
  {
    std::vector<uint8_t> block(PlaneBytes);
    uint8_t value = 0;
    Report("MemsetBaseline", NanosecondsPerIteration([&] {
             std::memset(block.data(), value++, block.size());
             Sink = Sink + block[value];
           }));
  }
  {
    std::vector<uint8_t> from(FrameBytes, 1), to(FrameBytes);
    Report("MemcpyBaseline", NanosecondsPerIteration([&] {
             std::memcpy(to.data(), from.data(), to.size());
             from[Sink % FrameBytes] = static_cast<uint8_t>(Sink);
             Sink = Sink + to[Sink % FrameBytes];
           }));
  }
  StartScreen();
  uint16_t colour = 0;
  Report("FullScreenBar", NanosecondsPerIteration([&] {
           SetFillStyle(1, colour++ & 15);
           Bar(0, 0, 639, 479);
         }));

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
  Report("RandomLines", NanosecondsPerIteration([&] {
           for (const Segment& s : lines) DrawLine(s.x1, s.y1, s.x2, s.y2, colour++ & 15);
         }));

  StartScreen();
  constexpr int16_t x1 = 8 * 12 + 3, y1 = 100, x2 = x1 + 30, y2 = y1 + 20;
  std::vector<uint8_t> buffer(ImageSize(x1, y1, x2, y2));
  Report("SaveAndRestoreButton", NanosecondsPerIteration([&] {
           GetImage(x1, y1, x2, y2, buffer.data());
           PutImage(x1 + 1, y1 + 1, buffer.data(), PutCopy);
         }));

  StartScreen();
  std::string text;
  for (int i = 0; i < 80; ++i) text.push_back(static_cast<char>('A' + i % 26));
  Report("TextLine", NanosecondsPerIteration([&] { OutTextXY(0, 200, text); }));

  StartScreen();
  SetFillStyle(1, 6);
  Bar(100, 100, 400, 300);
  std::vector<uint32_t> frame(640 * 480);
  Report("ConvertFrame", NanosecondsPerIteration([&] {
           VgaConvertFrame(frame.data(), 480, PixelOrder::Rgba);
           Sink = Sink + frame[Sink % frame.size()];
         }));
  return 0;
}
