// Moving a window by dragging an XOR outline of it.
#include "winmgr/drag.h"

#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "winmgr/cover.h"

namespace {

int16_t Add16(int16_t a, int16_t b) {
  return static_cast<int16_t>(a + b);
}
int16_t Sub16(int16_t a, int16_t b) {
  return static_cast<int16_t>(a - b);
}

// Drawing the outline a second time in XOR mode erases it, because Rectangle
// touches every pixel of the outline exactly once.
void XorOutline(int16_t x1, int16_t y1, int16_t w, int16_t h) {
  MouseHide();
  Rectangle(x1, y1, Add16(x1, w), Add16(y1, h));
  MouseShow();
}

// The minimum is tested first, so a rectangle that fits within the limits
// stays wholly inside them.
int16_t Clamp(int16_t v, int16_t size, int16_t lo, int16_t hi) {
  if (v < lo) return lo;
  if (Add16(v, size) > hi) return Sub16(hi, size);
  return v;
}

}  // namespace

void DragRectangle(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t minX, int16_t minY,
                   int16_t maxX, int16_t maxY) {
  const uint16_t savedColor = GetColor();
  SetWriteMode(24);
  SetColor(7);
  const int16_t w = Sub16(x2, x1);
  const int16_t h = Sub16(y2, y1);

  uint16_t mx = 0, my = 0;
  MouseState(mx, my);
  int16_t shownX = x1, shownY = y1;
  XorOutline(shownX, shownY, w, h);
  // The pointer keeps this offset to the outline's corner; at a limit the
  // outline stops while the pointer moves on, and follows again on its way back.
  const int16_t dx = Sub16(static_cast<int16_t>(mx), x1);
  const int16_t dy = Sub16(static_cast<int16_t>(my), y1);

  uint16_t buttons = 0;
  do {
    buttons = MouseState(mx, my);
    y1 = Clamp(Sub16(static_cast<int16_t>(my), dy), h, minY, maxY);
    x1 = Clamp(Sub16(static_cast<int16_t>(mx), dx), w, minX, maxX);
    if (x1 == shownX && y1 == shownY) continue;
    MouseHide();
    Rectangle(shownX, shownY, Add16(shownX, w), Add16(shownY, h));
    shownX = x1;
    shownY = y1;
    Rectangle(shownX, shownY, Add16(shownX, w), Add16(shownY, h));
    MouseShow();
  } while (buttons != 0);

  XorOutline(shownX, shownY, w, h);
  // Replace is what every other drawer expects; the earlier mode is not kept.
  SetWriteMode(0);
  SetColor(savedColor);
  x2 = Add16(x1, w);
  y2 = Add16(y1, h);
}

void MoveWindow(Window* window, uint16_t x, uint16_t y) {
  if (x == window->x1 && y == window->y1) return;
  MouseHide();
  ClearWindowArea(window);
  const uint16_t ox = window->x1, oy = window->y1;
  const uint16_t w = static_cast<uint16_t>(window->x2 - window->x1);
  const uint16_t h = static_cast<uint16_t>(window->y2 - window->y1);
  window->x1 = x;
  window->y1 = y;
  window->x2 = static_cast<uint16_t>(x + w);
  window->y2 = static_cast<uint16_t>(y + h);
  const uint16_t ox2 = static_cast<uint16_t>(ox + w), oy2 = static_cast<uint16_t>(oy + h);

  // Bottom up, so each window paints over those below it, the moved one at
  // its own place in the order. IsHidden already sees the moved window at its
  // new place.
  RepaintUpFrom(BottomWindow(), ox, oy, ox2, oy2, window, nullptr);
  MouseShow();
}

void TitleDragHandler(Window* window, HotSpot*) {
  BringToFront(window);
  int16_t x1 = static_cast<int16_t>(window->x1), y1 = static_cast<int16_t>(window->y1);
  int16_t x2 = static_cast<int16_t>(window->x2), y2 = static_cast<int16_t>(window->y2);
  DragRectangle(x1, y1, x2, y2, 0, 0, MaxX, MaxY);
  MoveWindow(window, static_cast<uint16_t>(x1), static_cast<uint16_t>(y1));
}
