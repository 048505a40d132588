// Hot-spots: mouse-sensitive rectangles of a window, and the mouse poll that
// finds the window and hot-spot under the pointer.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Adds a hot-spot at the head of the window's list. Right after the call the
// new hot-spot is window->hotSpots and its id equals window->hotSpotCount.
void AddHotSpot(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                HotSpotHandler handler);

// The hot-spot of the window with this id, or null.
HotSpot* FindHotSpot(const Window* window, uint16_t id);

// The newest hot-spot of the window that holds the screen point, or null. The
// window's own rectangle is not consulted.
HotSpot* HotSpotAt(const Window* window, uint16_t x, uint16_t y);

// Reads the mouse and finds the topmost window under the pointer and its
// hot-spot there (either may come back null). Returns the button mask.
uint16_t PollMouse(Window*& window, HotSpot*& hotSpot);

// Empties the window's list and restarts the numbering at 1. CloseWindow and
// ResizeWindow call it first, then ClearKeyBindings and ClearProperties.
void ClearHotSpots(Window* window);

// Does nothing; passed where a callback is required but nothing is to happen.
void NullHandler(Window* window, HotSpot* hotSpot);
