// The rectangle tests on which the repaint decisions rest. Window rectangles
// are unsigned screen coordinates with both corners inside, and every
// comparison here is unsigned.
#include "winmgr/cover.h"

#include <utility>

#include "graphics/graphics.h"

namespace {

// One axis of an intersection: the span that starts first is taken as the
// first (the first given on equal starts); the intersection runs from the
// later start to the smaller end.
bool IntersectSpans(uint16_t a1, uint16_t b1, uint16_t a2, uint16_t b2, uint16_t& i1,
                    uint16_t& i2) {
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  i1 = a2;
  i2 = b1 > b2 ? b2 : b1;
  return b1 >= a2;
}

}  // namespace

bool IntersectRects(uint16_t ax1, uint16_t ay1, uint16_t ax2, uint16_t ay2, uint16_t bx1,
                    uint16_t by1, uint16_t bx2, uint16_t by2, uint16_t& ix1, uint16_t& iy1,
                    uint16_t& ix2, uint16_t& iy2) {
  if (!IntersectSpans(ax1, ax2, bx1, bx2, ix1, ix2)) return false;
  return IntersectSpans(ay1, ay2, by1, by2, iy1, iy2);
}

bool WindowOverlaps(const Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  uint16_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
  return IntersectRects(window->x1, window->y1, window->x2, window->y2, x1, y1, x2, y2, ix1, iy1,
                        ix2, iy2);
}

bool WindowCovers(const Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  uint16_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
  return IntersectRects(window->x1, window->y1, window->x2, window->y2, x1, y1, x2, y2, ix1, iy1,
                        ix2, iy2) &&
         ix1 == x1 && iy1 == y1 && ix2 == x2 && iy2 == y2;
}

bool IsHidden(const Window* window) {
  // Only one window that holds the whole rectangle counts; two windows that
  // cover it together do not.
  for (const Window* w = window->prev; w != nullptr; w = w->prev) {
    if (w != window && WindowCovers(w, window->x1, window->y1, window->x2, window->y2)) {
      return true;
    }
  }
  return false;
}

void ClearWindowArea(const Window* window) {
  // Any one other window that holds the whole rectangle will paint over it.
  bool covered = false;
  for (const Window* w = TopWindow; w != nullptr && !covered; w = w->next) {
    covered = w != window && WindowCovers(w, window->x1, window->y1, window->x2, window->y2);
  }
  SetFillStyle(1, 0);
  if (covered) return;
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
}
