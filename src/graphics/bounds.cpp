#include "graphics/bounds.h"

#include "graphics/state.h"

DrawingBoundsRect DrawingBounds;

bool OutsideDrawingBounds(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!DrawingBounds.active) return false;
  if (x1 < 0 || y1 < 0 || x2 > MaxX || y2 > MaxY || x1 > x2 || y1 > y2) return false;
  const DrawingBoundsRect& b = DrawingBounds;
  return x2 < b.x1 || x1 > b.x2 || y2 < b.y1 || y1 > b.y2;
}
