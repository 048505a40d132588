// The window stack: creating, closing, raising and resizing windows, and the
// repaints each of them causes.
#include "winmgr/window.h"

#include <vector>

#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/runtime.h"
#include "winmgr/cover.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"

Window* TopWindow = nullptr;
bool PaintReplay = false;
Window* CaptureWindow = nullptr;

namespace {

// Every paint the window manager causes runs with the pointer hidden; callers
// that repaint several windows hide it once around the whole walk.
void Paint(Window* window) {
  window->drawProc(window, nullptr);
}

void PaintAlone(Window* window) {
  MouseHide();
  Paint(window);
  MouseShow();
}

}  // namespace

void RepaintUpFrom(Window* start, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2,
                   const Window* always, const Window* leftOut) {
  // Nothing is clipped, so a repaint goes over every window above it that it
  // overlaps; each of those paints again after it, in stack order, or the
  // lower window would show through the higher one.
  std::vector<const Window*> repainted;
  for (Window* w = start; w != nullptr; w = w->prev) {
    if (w == leftOut) continue;
    bool due = w == always || WindowOverlaps(w, x1, y1, x2, y2);
    for (std::size_t i = 0; !due && i < repainted.size(); ++i) {
      const Window* below = repainted[i];
      due = WindowOverlaps(w, below->x1, below->y1, below->x2, below->y2);
    }
    if (!due || (w != always && IsHidden(w))) continue;
    w->drawProc(w, nullptr);
    repainted.push_back(w);
  }
}

Window* BottomWindow() {
  Window* w = TopWindow;
  while (w != nullptr && w->next != nullptr) w = w->next;
  return w;
}

void InsertWindowAbove(Window* window, Window* below) {
  window->next = below;
  if (below != nullptr) {
    window->prev = below->prev;
    below->prev = window;
  } else {
    window->prev = nullptr;
  }
  if (window->prev != nullptr) window->prev->next = window;
  if (TopWindow == below) TopWindow = window;
}

void UnlinkWindow(Window* window) {
  if (TopWindow == window) TopWindow = window->next;
  if (window->next != nullptr) window->next->prev = window->prev;
  if (window->prev != nullptr) window->prev->next = window->next;
}

Window* WindowAt(uint16_t x, uint16_t y) {
  for (Window* w = TopWindow; w != nullptr; w = w->next) {
    if (w->x1 <= x && x <= w->x2 && w->y1 <= y && y <= w->y2) return w;
  }
  return nullptr;
}

bool WindowExists(const Window* window) {
  if (window == nullptr) return false;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    if (w == window) return true;
  }
  return false;
}

Window* CreateWindow(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, DrawProc drawProc) {
  Window* window = New<Window>();
  window->x1 = x1;
  window->y1 = y1;
  window->x2 = x2;
  window->y2 = y2;
  window->drawProc = drawProc;
  window->fullPaint = true;
  InsertWindowAbove(window, TopWindow);
  // Nothing is cleared underneath: the new window paints every pixel of its
  // rectangle over whatever is there.
  MouseHide();
  Paint(window);
  window->fullPaint = false;
  MouseShow();
  return window;
}

void BringToFront(Window* window) {
  if (window == TopWindow) return;
  UnlinkWindow(window);
  InsertWindowAbove(window, TopWindow);
  PaintAlone(window);
}

void CloseWindow(Window* window) {
  MouseHide();
  if (CaptureWindow == window) CaptureWindow = nullptr;
  ClearWindowArea(window);
  UnlinkWindow(window);

  const uint16_t x1 = window->x1, y1 = window->y1, x2 = window->x2, y2 = window->y2;
  // Start at the topmost window that holds the whole closed area: nothing
  // below it can show through. Failing that, start at the bottom.
  Window* start = TopWindow;
  while (start != nullptr && start->next != nullptr && !WindowCovers(start, x1, y1, x2, y2)) {
    start = start->next;
  }
  RepaintUpFrom(start, x1, y1, x2, y2, nullptr, nullptr);
  MouseShow();

  // The destructors run once the screen is whole again and the window has
  // left the stack.
  ClearHotSpots(window);
  ClearKeyBindings(window);
  ClearProperties(window);
  Dispose(window);
}

void ResizeWindow(Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  BringToFront(window);
  const uint16_t ox1 = window->x1, oy1 = window->y1, ox2 = window->x2, oy2 = window->y2;
  const bool fullScreen =
      x1 == 0 && y1 == 0 && x2 == static_cast<uint16_t>(MaxX) && y2 == static_cast<uint16_t>(MaxY);
  // A full-screen rectangle holds the old one, so nothing is uncovered.
  if (!fullScreen) {
    MouseHide();
    ClearWindowArea(window);
    window->x1 = x1;
    window->y1 = y1;
    window->x2 = x2;
    window->y2 = y2;
    // The window itself repaints last, after its lists are emptied.
    RepaintUpFrom(BottomWindow(), ox1, oy1, ox2, oy2, nullptr, window);
    MouseShow();
  }
  window->x1 = x1;
  window->y1 = y1;
  window->x2 = x2;
  window->y2 = y2;

  ClearHotSpots(window);
  ClearKeyBindings(window);
  ClearProperties(window);

  MouseHide();
  window->fullPaint = true;
  Paint(window);
  window->fullPaint = false;
  MouseShow();
}
