#include "host/sdl/sdl_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Every SDL function the window front end, its tests and its benchmark
// call: result, name, parameters, arguments. The definitions below must
// match SDL's own declarations, which the compiler checks against its
// headers.
#define VIMO_SDL_FUNCTIONS(X)                                                                     \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,                                                 \
    (Uint32 flags, int width, int height, int depth, Uint32 format),                              \
    (flags, width, height, depth, format))                                                        \
  X(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),            \
    (window, index, flags))                                                                       \
  X(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))                \
  X(SDL_Texture*, SDL_CreateTexture,                                                              \
    (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),                           \
    (renderer, format, access, w, h))                                                             \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), \
    (title, x, y, w, h, flags))                                                                   \
  X(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))                             \
  X(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))                                 \
  X(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                     \
  X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))                                    \
  X(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))                                     \
  X(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode),                    \
    (displayIndex, mode))                                                                         \
  X(const char*, SDL_GetCurrentVideoDriver, (), ())                                               \
  X(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))    \
  X(const char*, SDL_GetError, (), ())                                                            \
  X(const char*, SDL_GetHint, (const char* name), (name))                                         \
  X(SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer * renderer), (renderer))                     \
  X(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info),                 \
    (renderer, info))                                                                             \
  X(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))  \
  X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))                                  \
  X(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo * info), (window, info))   \
  X(int, SDL_Init, (Uint32 flags), (flags))                                                       \
  X(int, SDL_PollEvent, (SDL_Event * event), (event))                                             \
  X(int, SDL_PushEvent, (SDL_Event * event), (event))                                             \
  X(Uint32, SDL_RegisterEvents, (int numevents), (numevents))                                     \
  X(void, SDL_StartTextInput, (), ())                                                             \
  X(void, SDL_Quit, (), ())                                                                       \
  X(void, SDL_RaiseWindow, (SDL_Window * window), (window))                                       \
  X(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))                                  \
  X(int, SDL_RenderCopy,                                                                          \
    (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect* srcrect,                     \
     const SDL_Rect* dstrect),                                                                    \
    (renderer, texture, srcrect, dstrect))                                                        \
  X(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))                                  \
  X(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))                               \
  X(int, SDL_RenderReadPixels,                                                                    \
    (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),      \
    (renderer, rect, format, pixels, pitch))                                                      \
  X(SDL_bool, SDL_RenderTargetSupported, (SDL_Renderer * renderer), (renderer))                   \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                  \
  X(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),   \
    (renderer, r, g, b, a))                                                                       \
  X(int, SDL_SetRenderTarget, (SDL_Renderer * renderer, SDL_Texture * texture),                   \
    (renderer, texture))                                                                          \
  X(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode),               \
    (texture, scaleMode))                                                                         \
  X(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))           \
  X(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h),                  \
    (window, min_w, min_h))                                                                       \
  X(int, SDL_ShowCursor, (int toggle), (toggle))                                                  \
  X(void, SDL_ShowWindow, (SDL_Window * window), (window))                                        \
  X(int, SDL_UpdateTexture,                                                                       \
    (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),                 \
    (texture, rect, pixels, pitch))                                                               \
  X(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int numrects), \
    (window, rects, numrects))                                                                    \
  X(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))

namespace {

struct Functions {
#define VIMO_SDL_POINTER(result, name, parameters, arguments) result(*name) parameters = nullptr;
  VIMO_SDL_FUNCTIONS(VIMO_SDL_POINTER)
#undef VIMO_SDL_POINTER
};

void* Library = nullptr;
Functions Sdl;
std::string Failure;

bool Load() {
  if (Library != nullptr) return true;
  if (!Failure.empty()) return false;
  void* library = dlopen(SdlLibraryName, RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    Failure = dlerror();
    return false;
  }
#define VIMO_SDL_RESOLVE(result, name, parameters, arguments)               \
  Sdl.name = reinterpret_cast<result(*) parameters>(dlsym(library, #name)); \
  if (Sdl.name == nullptr) {                                                \
    Failure = std::string(SdlLibraryName) + " has no " #name;               \
    dlclose(library);                                                       \
    return false;                                                           \
  }
  VIMO_SDL_FUNCTIONS(VIMO_SDL_RESOLVE)
#undef VIMO_SDL_RESOLVE
  Library = library;
  return true;
}

// A call of SDL that comes before LoadSdl (a test's, a benchmark's) loads it
// then; without the library there is nothing such a caller could do.
const Functions& Loaded() {
  if (!Load()) {
    std::fprintf(stderr, "vimo: cannot load SDL: %s\n", Failure.c_str());
    std::abort();
  }
  return Sdl;
}

}  // namespace

bool LoadSdl(std::string& error) {
  if (Load()) return true;
  error = Failure;
  return false;
}

void* SdlSymbol(const char* name) {
  if (!Load()) return nullptr;
  return dlsym(Library, name);
}

// The functions the rest of the front end calls, each handing on to SDL's.
extern "C" {
#define VIMO_SDL_FORWARD(result, name, parameters, arguments) \
  result name parameters {                                    \
    return Loaded().name arguments;                           \
  }
VIMO_SDL_FUNCTIONS(VIMO_SDL_FORWARD)
#undef VIMO_SDL_FORWARD
}
