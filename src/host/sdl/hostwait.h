// Sleeping until the host has something for the window: the display
// connection's socket when the host tells us what it is (X11), else SDL's
// own wait; and a wake-up that the tick thread rings after every tick, so
// the sleep ends at the tick's deadline without a timer of its own.
//
// SDL's wait asks the display for events with a dozen system calls each
// time it wakes; waiting on the socket costs one.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

// The display connection of `window` to wait on, or -1 when there is none
// to be had (another video driver).
int HostConnectionOf(SDL_Window* window);

// Opens the wake-up; false when the system has none to give. With
// `throughSdl` (no display socket to wait on) a ring wakes SDL's own wait
// with an event of its own instead.
bool OpenWakeUp(bool throughSdl);
void CloseWakeUp();
// Rings the wake-up; safe from any thread.
void RingWakeUp();

// Waits at most `microseconds` for the connection to have input or the
// wake-up to ring; true when the connection has input (or when the wait
// cannot tell, so the caller reads the queue). A ring is taken and cleared.
bool WaitForHostInput(int connection, long microseconds);

// SDL's event type of a ring when there is no display socket to wait on.
bool IsWakeUpEvent(const SDL_Event& event);
