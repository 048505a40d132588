// Drawing that may be left out. Nothing the program draws is clipped, and
// the program never sets these bounds. A caller that will look only at the
// pixels inside a rectangle (the screen check, comparing a repaint with the
// screen) sets them around its drawing: then a line, bar, character or image
// put whose pixels all lie on the screen and outside the rectangle draws
// nothing, and any other draws whole, so every pixel inside comes out as it
// would without them. Reading the screen (GetImage) is never left out.
#pragma once

#include <cstdint>

struct DrawingBoundsRect {
  int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool active = false;
};

extern DrawingBoundsRect DrawingBounds;

// Whether an operation whose pixels lie in (x1, y1)-(x2, y2), corners in
// order, may be left out: the bounds are set, the rectangle lies on the
// screen (off it, addresses wrap into other rows) and misses the bounds.
bool OutsideDrawingBounds(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
