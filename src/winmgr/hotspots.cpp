// Hot-spots and the mouse poll.
#include "winmgr/hotspots.h"

#include "mouse/mouse.h"
#include "platform/runtime.h"

void AddHotSpot(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                HotSpotHandler handler) {
  if (PaintReplay) return;
  window->hotSpotCount = static_cast<uint16_t>(window->hotSpotCount + 1);
  HotSpot* hotSpot = New<HotSpot>();
  hotSpot->x1 = x1;
  hotSpot->y1 = y1;
  hotSpot->x2 = x2;
  hotSpot->y2 = y2;
  hotSpot->handler = handler;
  hotSpot->id = window->hotSpotCount;
  hotSpot->next = window->hotSpots;
  window->hotSpots = hotSpot;
}

HotSpot* FindHotSpot(const Window* window, uint16_t id) {
  for (HotSpot* h = window->hotSpots; h != nullptr; h = h->next) {
    if (h->id == id) return h;
  }
  return nullptr;
}

HotSpot* HotSpotAt(const Window* window, uint16_t x, uint16_t y) {
  // The unsigned corner plus a signed offset is summed in 32 bits, so a bound
  // left of or above the screen's origin is below every point instead of
  // wrapping round to a large one.
  const int32_t left = window->x1, top = window->y1;
  const int32_t px = x, py = y;
  for (HotSpot* h = window->hotSpots; h != nullptr; h = h->next) {
    if (left + h->x1 <= px && px <= left + h->x2 && top + h->y1 <= py && py <= top + h->y2) {
      return h;
    }
  }
  return nullptr;
}

void ClearHotSpots(Window* window) {
  if (PaintReplay) return;
  HotSpot* h = window->hotSpots;
  window->hotSpots = nullptr;
  window->hotSpotCount = 0;
  while (h != nullptr) {
    HotSpot* next = h->next;
    Dispose(h);
    h = next;
  }
}

uint16_t PollMouse(Window*& window, HotSpot*& hotSpot) {
  uint16_t x = 0, y = 0;
  const uint16_t buttons = MouseState(x, y);
  window = WindowAt(x, y);
  hotSpot = window != nullptr ? HotSpotAt(window, x, y) : nullptr;
  return buttons;
}

void NullHandler(Window*, HotSpot*) {}
