// Pressed, raised and inverted looks of a button or item on the screen.
#include "controls/looks.h"

#include "controls/bevel.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"

ScreenRect HotSpotScreenRect(const Window* window, const HotSpot* hotSpot) {
  return {static_cast<int16_t>(window->x1 + hotSpot->x1),
          static_cast<int16_t>(window->y1 + hotSpot->y1),
          static_cast<int16_t>(window->x1 + hotSpot->x2),
          static_cast<int16_t>(window->y1 + hotSpot->y2)};
}

namespace {

int16_t Inset(int16_t v, int d) {
  return static_cast<int16_t>(v + d);
}

// Saves the screen rectangle and puts it back with its corner at (x, y) in the
// given PutImage mode, through a heap buffer of the whole ImageSize. A
// rectangle with its corners the wrong way round (a hot-spot too small for the
// face copy) is skipped: its image size would not match what GetImage writes.
void CopyScreenRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x, int16_t y,
                    uint16_t mode) {
  if (x2 < x1 || y2 < y1) return;
  ImageBuffer image = NewImageBuffer(x1, y1, x2, y2);
  GetImage(x1, y1, x2, y2, image.data);
  PutImage(x, y, image.data, mode);
  DisposeImageBuffer(image);
}

}  // namespace

void DrawPressed(Window* window, HotSpot* hotSpot) {
  const ScreenRect r = HotSpotScreenRect(window, hotSpot);
  MouseHide();
  // The two edge rings take the face colour, then the face moves one pixel
  // right and down over them.
  SetColor(7);
  Rectangle(Inset(r.x1, 1), Inset(r.y1, 1), Inset(r.x2, -1), Inset(r.y2, -1));
  Rectangle(Inset(r.x1, 2), Inset(r.y1, 2), Inset(r.x2, -2), Inset(r.y2, -2));
  CopyScreenRect(Inset(r.x1, 1), Inset(r.y1, 1), Inset(r.x2, -2), Inset(r.y2, -2), Inset(r.x1, 2),
                 Inset(r.y1, 2), PutCopy);
  SetColor(8);
  Line(Inset(r.x1, 1), Inset(r.y1, 1), Inset(r.x1, 1), Inset(r.y2, -1));
  Line(Inset(r.x1, 1), Inset(r.y1, 1), Inset(r.x2, -1), Inset(r.y1, 1));
  MouseShow();
}

void DrawRaised(Window* window, HotSpot* hotSpot) {
  const ScreenRect r = HotSpotScreenRect(window, hotSpot);
  MouseHide();
  CopyScreenRect(Inset(r.x1, 2), Inset(r.y1, 2), Inset(r.x2, -1), Inset(r.y2, -1), Inset(r.x1, 1),
                 Inset(r.y1, 1), PutCopy);
  DrawButtonEdges(r.x1, r.y1, r.x2, r.y2);
  MouseShow();
}

void InvertHotSpot(Window* window, HotSpot* hotSpot) {
  if (hotSpot == nullptr) return;
  const ScreenRect r = HotSpotScreenRect(window, hotSpot);
  MouseHide();
  CopyScreenRect(r.x1, r.y1, r.x2, r.y2, r.x1, r.y1, PutInvert);
  MouseShow();
}
