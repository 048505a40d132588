// The looks of a button or item already on the screen, on the screen
// rectangle of a window's hot-spot. Each hides the pointer around its drawing.
#pragma once

#include "winmgr/window.h"

// The face of a DrawButtonBox button moves one pixel right and down, with
// whatever it shows, and a dark-grey shadow appears along its left and top.
// Leaves the drawing colour 8.
void DrawPressed(Window* window, HotSpot* hotSpot);

// Undoes DrawPressed: the face moves back and the highlight and shadow lines
// are drawn again. Leaves the drawing colour 8.
void DrawRaised(Window* window, HotSpot* hotSpot);

// Every pixel c of the hot-spot's rectangle becomes 15 - c, so a second call
// puts it back. A null hot-spot does nothing. Leaves the colours alone.
void InvertHotSpot(Window* window, HotSpot* hotSpot);

// The hot-spot's rectangle on the screen: its offsets shifted by the window's
// top-left corner, in 16-bit arithmetic.
struct ScreenRect {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
};
ScreenRect HotSpotScreenRect(const Window* window, const HotSpot* hotSpot);
