// The mouse driver's pointer: an arrow with its tip at the driver's
// position, drawn over a converted frame, never into video memory. The
// window draws it into its picture, the page onto a canvas of its own.
#pragma once

#include <cstdint>

constexpr int PointerWidth = 11;
constexpr int PointerHeight = 17;

// Draws the arrow into `frame` (640 pixels a row, `height` rows, 0xAARRGGBB)
// with its tip at (x, y); the parts off the frame are left out.
void DrawPointer(uint32_t* frame, int height, int x, int y);

// True where the arrow covers pixel (dx, dy) of its own box.
bool PointerCovers(int dx, int dy);

// The arrow as an image of its own box, PointerWidth x PointerHeight
// pixels, row by row: black outline and white inside, opaque, and 0
// (transparent) where the screen shows through. Black and white are the
// same four bytes in either channel order.
void DrawArrowImage(uint32_t* pixels);
