// Sleeping until the host has something for the window: the display
// connection's socket when the host tells us what it is (X11), else SDL's
// own wait.
//
// SDL's wait asks the display for events with a dozen system calls each
// time it wakes, which at a wake-up a millisecond would cost an idle
// program several per cent of a core; waiting on the socket costs one.
#pragma once

#include <SDL2/SDL_video.h>

// The display connection of `window` to wait on, or -1 when there is none
// to be had (another video driver).
int HostConnectionOf(SDL_Window* window);

// Waits at most `milliseconds` for the connection to have input; true when
// it has (or when the wait cannot tell, so the caller reads the queue).
bool WaitForHostInput(int connection, int milliseconds);
