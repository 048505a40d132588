// The window's own keys: F11 and Alt-Enter switch between the window and the
// whole display. They belong to the window, not to the program, so neither
// reaches the BIOS keyboard buffer or the recorded session; other
// combinations with F11 or Enter (Shift-F11, Ctrl-Enter) still do.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

// True for a press, repeat or release of F11 alone or of Enter (either one)
// with Alt.
bool IsFullscreenKey(const SDL_Event& event);

// True when `event` should switch the window: the first press of such a key,
// not its repeats or its release.
bool TogglesFullscreen(const SDL_Event& event);

// From the window to the whole display (at the display's own resolution) or
// back. The size change that follows places the picture again.
void ToggleFullscreen(SDL_Window* window);
