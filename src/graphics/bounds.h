// Drawing that may be left out. Nothing the program draws is clipped, and
// the program never sets these bounds. A caller that will look only at the
// pixels inside a rectangle (the screen check, comparing a repaint with the
// screen) sets them around its drawing: then of an operation that lies on
// the screen, only what reaches inside the rectangle is drawn. Lines and
// bars, whose pixels are each drawn on their own, draw just their part
// inside; a character or an image put draws whole or, when it misses the
// rectangle, not at all. Every pixel inside comes out as it would without
// the bounds. Reading the screen (GetImage) is never left out.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/state.h"

struct DrawingBoundsRect {
  int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool active = false;
};

extern DrawingBoundsRect DrawingBounds;

// Both tests below are asked by every line, bar, character and image put,
// and by every one of them while a repaint is checked, so they are inline.

// Whether the bounds apply to the rectangle: it lies on the screen (off
// it, addresses wrap into other rows).
inline bool BoundsApply(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return x1 >= 0 && y1 >= 0 && x2 <= MaxX && y2 <= MaxY && x1 <= x2 && y1 <= y2;
}

// Whether an operation whose pixels lie in (x1, y1)-(x2, y2), corners in
// order, may be left out: the bounds are set, the rectangle lies on the
// screen and misses the bounds.
inline bool OutsideDrawingBounds(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const DrawingBoundsRect& b = DrawingBounds;
  if (!b.active || !BoundsApply(x1, y1, x2, y2)) return false;
  return x2 < b.x1 || x1 > b.x2 || y2 < b.y1 || y1 > b.y2;
}

// The pixels of (x1, y1)-(x2, y2), corners in order, that a line or bar
// must draw: all of them while the bounds are not set or when the rectangle
// does not lie wholly on the screen, else only those inside the bounds, to
// which the corners are narrowed. False when none must be drawn.
inline bool NarrowToDrawingBounds(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  const DrawingBoundsRect& b = DrawingBounds;
  if (!b.active || !BoundsApply(x1, y1, x2, y2)) return true;
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
  x2 = std::min(x2, b.x2);
  y2 = std::min(y2, b.y2);
  return x1 <= x2 && y1 <= y2;
}
