// Buttons placed in a window, with window-relative rectangles. Like the bevel
// routines they draw without hiding the pointer, from paint procedures.
#pragma once

#include <cstdint>
#include <string_view>

#include "winmgr/window.h"

// DrawButtonBox on the rectangle shifted by the window's top-left corner.
void DrawButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// DrawButton, then a hot-spot over the whole button, outline included.
void AddButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               HotSpotHandler handler);

// AddButton, then the label in black over a white shadow at (dx, dy) from the
// button's top-left corner. Leaves the drawing colour 0 and the fill colour 7.
void AddLabelledButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx,
                       int16_t dy, std::string_view label, HotSpotHandler handler);
