#include "graphics/bounds.h"

#include <algorithm>

#include "graphics/state.h"

DrawingBoundsRect DrawingBounds;

namespace {

// Whether the bounds apply to the rectangle: they are set, and it lies on
// the screen (off it, addresses wrap into other rows).
bool Bounded(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return DrawingBounds.active && x1 >= 0 && y1 >= 0 && x2 <= MaxX && y2 <= MaxY && x1 <= x2 &&
         y1 <= y2;
}

}  // namespace

bool OutsideSetBounds(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!Bounded(x1, y1, x2, y2)) return false;
  const DrawingBoundsRect& b = DrawingBounds;
  return x2 < b.x1 || x1 > b.x2 || y2 < b.y1 || y1 > b.y2;
}

bool NarrowToSetBounds(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  if (!Bounded(x1, y1, x2, y2)) return true;
  const DrawingBoundsRect& b = DrawingBounds;
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
  x2 = std::min(x2, b.x2);
  y2 = std::min(y2, b.y2);
  return x1 <= x2 && y1 <= y2;
}
