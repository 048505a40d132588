#include "host/sdl/hostwait.h"

#include <SDL2/SDL_syswm.h>
#include <poll.h>

int HostConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return -1;
}

bool WaitForHostInput(int connection, int milliseconds) {
  pollfd p{connection, POLLIN, 0};
  const int ready = poll(&p, 1, milliseconds);
  return ready != 0;
}
