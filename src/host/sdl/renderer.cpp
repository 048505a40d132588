#include "host/sdl/renderer.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_syswm.h>
#include <SDL2/SDL_video.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "host/sdl/sdl_library.h"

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

// True when the display cannot have GL drawn by a graphics processor, which
// is known without making a GL context: GL was told to draw in software,
// or the X server offers no direct rendering (DRI2 or DRI3), as a virtual
// or a remote X server does not. A GL context there is always a software
// rasteriser, which costs start-up time, a pool of threads and tens of
// megabytes for a picture the software renderer shows as well.
bool NoGraphicsProcessor(SDL_Window* window) {
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software != nullptr && std::strcmp(software, "0") != 0 && *software != '\0') return true;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return false;
  // The X client library came with SDL; it is asked by name, like SDL.
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SdlSymbol("XQueryExtension"));
  if (query == nullptr) return false;
  int opcode = 0, event = 0, error = 0;
  Display* display = wm.info.x11.display;
  return query(display, "DRI3", &opcode, &event, &error) == 0 &&
         query(display, "DRI2", &opcode, &event, &error) == 0;
}

}  // namespace

SDL_Renderer* OpenRenderer(SDL_Window* window) {
  // A renderer named by the person (SDL_RENDER_DRIVER) is theirs to choose.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && NoGraphicsProcessor(window)) {
    return SoftwareRenderer(window);
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) return SoftwareRenderer(window);
  // A display with direct rendering may still have only a software GL
  // driver behind it; that is known only from the context itself.
  if (!AccelerationIsSoftware(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return SoftwareRenderer(window);
}
