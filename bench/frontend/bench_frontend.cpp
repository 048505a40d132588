// The window's per-frame costs, each beside a memcpy of one 640 x 480 RGBA
// frame (1,228,800 bytes) measured in the same run: composing the picture
// (the planes through the palette, the pointer over it, and in the 640 x
// 350 mode the stretch to 4:3), and a whole presented frame (composing,
// the texture upload, the scaled copy and the present), at scales 1 and 2,
// once on the accelerated renderer without waiting for the refresh and once
// on the renderer the window chooses (which, on a display with real
// acceleration, waits for the refresh, so the figure is then the refresh
// period). The presented frame needs a display; without one it is skipped.
// Its CPU figure is the whole process's, the rasteriser's threads included.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/sdl/picture.h"
#include "host/sdl/renderer.h"
#include "host/sdl/viewport.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mousedrv.h"

namespace {

constexpr std::size_t FrameBytes = 640 * 480 * 4;  // 1,228,800

// A screen in `mode` with every colour on it and the pointer shown.
void StartScreen(uint16_t mode) {
  ResetMachine();
  Regs r;
  r.ax = mode;
  Int10(r);
  for (uint16_t offset = 0; offset < 80 * 480; ++offset) {
    PokeB(VideoSeg, offset, static_cast<uint8_t>(offset * 37));
  }
  r = Regs{};
  r.ax = 0x0000;
  Int33(r);
  r.ax = 0x0001;
  Int33(r);
  SetMouse(300, 200, 0);
}

void MemcpyBaseline(benchmark::State& state) {
  std::vector<uint8_t> from(FrameBytes, 1);
  std::vector<uint8_t> to(FrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * FrameBytes);
}
BENCHMARK(MemcpyBaseline);

void PictureWithPointer(benchmark::State& state) {
  StartScreen(static_cast<uint16_t>(state.range(0)));
  Picture picture;
  for (auto _ : state) {
    ComposePicture(picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * FrameBytes);
  state.SetLabel(state.range(0) == 0x12 ? "640x480" : "640x350 stretched");
}
BENCHMARK(PictureWithPointer)->Arg(0x12)->Arg(0x10);

void PresentedFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const bool windowsChoice = state.range(1) != 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display to present on");
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("vimo bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       PictureWidth * scale, PictureHeight * scale, 0);
  SDL_Renderer* renderer = window == nullptr ? nullptr
                           : windowsChoice
                               ? OpenRenderer(window)
                               : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr && window != nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, 640, 480)
                             : nullptr;
  if (texture == nullptr) {
    state.SkipWithError("no renderer");
  } else {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(std::string(info.name) + ", scale " + std::to_string(scale));
    StartScreen(0x12);
    Picture picture;
    const SDL_Rect to{0, 0, PictureWidth * scale, PictureHeight * scale};
    for (auto _ : state) {
      ComposePicture(picture);
      SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), 640 * 4);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, &to);
      SDL_RenderPresent(renderer);
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(PresentedFrame)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
