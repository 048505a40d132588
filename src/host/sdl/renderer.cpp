#include "host/sdl/renderer.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_video.h>

#include <array>
#include <cstring>

namespace {

// GL_RENDERER, the name of the implementation behind the GL context.
constexpr unsigned GlRenderer = 0x1F01;

// The names the common software GL implementations give themselves.
bool RasterisesInSoftware(const char* name) {
  constexpr std::array<const char*, 4> software = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                   "swrast"};
  for (const char* s : software) {
    if (std::strstr(name, s) != nullptr) return true;
  }
  return false;
}

// True when the renderer draws through GL and that GL is a software one.
bool AccelerationIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* name = getString(GlRenderer);
  return name != nullptr && RasterisesInSoftware(reinterpret_cast<const char*>(name));
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  // The software renderer's window surface is shared memory with the X
  // server, not another GL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* OpenRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) return SoftwareRenderer(window);
  if (!AccelerationIsSoftware(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return SoftwareRenderer(window);
}
