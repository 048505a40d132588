// Pull-down menus: building, opening, painting and closing.
#include "menus/menus.h"

#include "controls/bevel.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/runtime.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/properties.h"

Menu* NewMenu() {
  return New<Menu>();
}

void AddMenuItem(Menu* menu, std::string_view label, bool enabled, HotSpotHandler action) {
  MenuItem* item = New<MenuItem>();
  item->action = action;
  ++menu->itemCount;
  // The width is the whole label's, taken before the label is cut.
  const uint16_t width = TextWidth(label);
  if (width > menu->width) menu->width = width;
  StrAssign(item->label, label);
  item->enabled = enabled;
  if (menu->items == nullptr) {
    menu->items = item;
    return;
  }
  MenuItem* last = menu->items;
  while (last->next != nullptr) last = last->next;
  last->next = item;
}

void OpenMenu(uint16_t x, uint16_t y, Menu* menu) {
  // A capture still set is told first, as for a click elsewhere, so that an
  // active text field stops its caret before the menu covers it; otherwise
  // the caret would go on blinking over the menu, and its last XOR would
  // scar the menu's face.
  if (CaptureWindow != nullptr && CaptureHandler != nullptr) CaptureHandler(nullptr, nullptr);
  const uint16_t h = TextHeight("A");
  const uint16_t x2 = static_cast<uint16_t>(x + menu->width + 12);
  const uint16_t y2 = static_cast<uint16_t>(y + h * menu->itemCount + 10);
  Window* window = CreateWindow(x, y, x2, y2, DrawMenuFrame);
  SetProperty(window, MenuPropertyTag, menu, nullptr);
  SetCapture(window, MenuCaptureHandler);
  MouseHide();
  DrawMenuItems(window, menu);
  MouseShow();
}

Menu* MenuOfWindow(const Window* window) {
  if (window->drawProc != DrawMenuFrame) return nullptr;
  void* value = nullptr;
  GetProperty(window, MenuPropertyTag, value);
  return static_cast<Menu*>(value);
}

void DrawMenuItems(Window* window, Menu* menu) {
  const int16_t x1 = static_cast<int16_t>(window->x1);
  const int16_t y1 = static_cast<int16_t>(window->y1);
  const int16_t x2 = static_cast<int16_t>(window->x2);
  const int16_t h = static_cast<int16_t>(TextHeight("A"));
  int16_t top = 4;
  for (MenuItem* item = menu->items; item != nullptr; item = item->next) {
    // Neighbouring bands share a row; the lower item's hot-spot, added later,
    // wins there.
    const int16_t bottom = static_cast<int16_t>(top + h);
    if (item->enabled) {
      SetColor(15);
      AddHotSpot(window, 6, top, static_cast<int16_t>(x2 - x1 - 6), bottom, item->action);
    } else {
      SetColor(7);
    }
    const int16_t textY = static_cast<int16_t>(y1 + 2 + top);
    if (item->label.At(1) == '-') {
      const int16_t ly = static_cast<int16_t>(textY + h / 2);
      Line(static_cast<int16_t>(x1 + 6), ly, static_cast<int16_t>(x2 - 6), ly);
    } else {
      OutTextXY(static_cast<int16_t>(x1 + 8), textY, item->label.View());
    }
    top = bottom;
  }
}

void DrawMenuFrame(Window* window, HotSpot*) {
  DrawBevelFrame(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
                 static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2), 7, 7, 8, 3);
}

void MenuCaptureHandler(Window* window, HotSpot*) {
  // A click inside the open menu goes on to its item, or to nothing.
  if (window == CaptureWindow) return;
  Window* menu = CaptureWindow;
  if (WindowExists(menu)) CloseWindow(menu);
  // Only the menu's own capture is released: a capture someone else took
  // while the windows below repainted is not the menu's to end.
  if (CaptureWindow == menu) ReleaseCapture();
}

void DisposeMenu(Menu* menu) {
  if (menu == nullptr) return;
  MenuItem* item = menu->items;
  while (item != nullptr) {
    MenuItem* next = item->next;
    Dispose(item);
    item = next;
  }
  Dispose(menu);
}
