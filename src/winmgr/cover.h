// Which windows cover a rectangle, and the clearing of the area a window
// leaves: what the stack's repaint rules ask when a window closes, resizes or
// moves.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Rectangle tests, unsigned, both corners inclusive. IntersectRects writes
// ix1/ix2 always and iy1/iy2 only when the x spans overlap.
bool IntersectRects(uint16_t ax1, uint16_t ay1, uint16_t ax2, uint16_t ay2, uint16_t bx1,
                    uint16_t by1, uint16_t bx2, uint16_t by2, uint16_t& ix1, uint16_t& iy1,
                    uint16_t& ix2, uint16_t& iy2);
bool WindowOverlaps(const Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
bool WindowCovers(const Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Some single window above this one contains its whole rectangle.
bool IsHidden(const Window* window);
// Fills the window's rectangle with colour 0 unless another window holds all
// of it. Leaves the fill style at pattern 1, colour 0 either way.
void ClearWindowArea(const Window* window);
