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

#include "graphics_cases.h"

namespace {

using namespace graphics_cases;

volatile uint32_t Sink = 0;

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

void Report(const char* name, double ns) {
  std::printf("%-22s %14.1f ns\n", name, ns);
}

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
  const std::vector<Segment> lines = graphics_cases::RandomLines();
  Report("RandomLines", NanosecondsPerIteration([&] { DrawLines(lines, colour); }));

  StartScreen();
  std::vector<uint8_t> buffer = BufferFor(graphics_cases::Button);
  Report("SaveAndRestoreButton",
         NanosecondsPerIteration([&] { SaveAndPutBack(graphics_cases::Button, buffer); }));

  StartScreen();
  std::vector<uint8_t> field = BufferFor(graphics_cases::Field);
  Report("InvertField",
         NanosecondsPerIteration([&] { SaveAndPutBack(graphics_cases::Field, field); }));

  StartScreen();
  const std::string text = EightyCharacters();
  Report("TextLine", NanosecondsPerIteration([&] { OutTextXY(0, 200, text); }));

  StartConvertScreen();
  std::vector<uint32_t> frame(640 * 480);
  Report("ConvertFrame", NanosecondsPerIteration([&] {
           VgaConvertFrame(frame.data(), 480, PixelOrder::Rgba);
           Sink = Sink + frame[Sink % frame.size()];
         }));
  return 0;
}
