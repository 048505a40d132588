// Host events into the stand-in PC: the mouse into the driver, keys into the
// BIOS buffer, each also handed to the recorder.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>

#include "host/sdl/viewport.h"

enum class HostEventResult : uint8_t {
  Nothing,  // not for the machine
  Input,    // the machine got input
  Redraw,   // the window needs its picture again
  Close,    // the person closed the window
};

// Feeds one event. The viewport turns window positions into the driver's.
HostEventResult FeedHostEvent(const SDL_Event& event, const Viewport& viewport);

// Called after each round of host events: a key press whose text did not
// come is settled.
void FinishHostEvents();

// Power-on: no buttons held as far as the host knows.
void ResetHostInput();
