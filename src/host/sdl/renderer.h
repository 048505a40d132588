// The renderer of the window.
//
// Where the display has real acceleration, the accelerated renderer, which
// waits for the display's refresh and so never tears. Where the
// "accelerated" renderer is itself a software rasteriser (a virtual or a
// remote display, a machine without a graphics driver), SDL's own software
// renderer drawing straight into the window instead: the same picture for
// about a tenth of the processor time, and such a display has no refresh to
// wait for anyway. Where that is plain from the display itself (an X server
// without direct rendering, GL told to draw in software) no GL context is
// made at all; only a display with direct rendering has its GL context
// looked at.
#pragma once

#include <SDL2/SDL_render.h>

// Null (with SDL's reason in SDL_GetError) when no renderer can be had.
SDL_Renderer* OpenRenderer(SDL_Window* window);
