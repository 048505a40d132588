#include "app/formhandlers.h"

#include "app/appmenus.h"
#include "controls/looks.h"
#include "controls/tracking.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "menus/menus.h"
#include "mouse/mouse.h"
#include "platform/runtime.h"
#include "winmgr/properties.h"

void QuitBoxHandler(Window* window, HotSpot* hotSpot) {
  if (!TrackButton(window, hotSpot)) return;
  DrawRaised(window, hotSpot);
  // The exit procedures restore the text mode and then the timer vector.
  Halt(0);
}

void CloseBoxHandler(Window* window, HotSpot* hotSpot) {
  if (TrackButton(window, hotSpot)) CloseWindow(window);
}

void ZoomBoxHandler(Window* window, HotSpot* hotSpot) {
  if (!TrackButton(window, hotSpot)) return;
  void* value = nullptr;
  GetProperty(window, ZoomRectTag, value);
  if (value != nullptr) {
    // The resize releases the record through its destructor, so the
    // rectangle is copied out first.
    const ZoomRect saved = *static_cast<ZoomRect*>(value);
    ResizeWindow(window, saved.x1, saved.y1, saved.x2, saved.y2);
    return;
  }
  auto* saved = New<ZoomRect>();
  *saved = ZoomRect{window->x1, window->y1, window->x2, window->y2};
  ResizeWindow(window, 0, 0, static_cast<uint16_t>(MaxX), static_cast<uint16_t>(MaxY));
  // After the resize, which clears every property of the window.
  SetProperty(window, ZoomRectTag, saved, FreeZoomRect);
}

void FreeZoomRect(Window*, uint16_t, void** value) {
  Dispose(static_cast<ZoomRect*>(*value));
  *value = nullptr;
}

namespace {

void OpenMenuUnder(Window* window, HotSpot* hotSpot, Menu* menu) {
  if (!TrackInvert(window, hotSpot) || hotSpot == nullptr) return;
  // The word stays inverted until the form is painted again, which the
  // closing of the menu does.
  OpenMenu(static_cast<uint16_t>(window->x1 + hotSpot->x1),
           static_cast<uint16_t>(window->y1 + hotSpot->y2), menu);
}

}  // namespace

void FileMenuHandler(Window* window, HotSpot* hotSpot) {
  OpenMenuUnder(window, hotSpot, FileMenu);
}

void OptionsMenuHandler(Window* window, HotSpot* hotSpot) {
  OpenMenuUnder(window, hotSpot, OptionsMenu);
}

void FocusOutline(Window* window, HotSpot* hotSpot) {
  if (hotSpot == nullptr) return;
  const uint16_t saved = WriteMode;
  WriteMode = 24;
  MouseHide();
  SetColor(7);
  Rectangle(static_cast<int16_t>(window->x1 + hotSpot->x1 - 1),
            static_cast<int16_t>(window->y1 + hotSpot->y1 - 1),
            static_cast<int16_t>(window->x1 + hotSpot->x2 + 1),
            static_cast<int16_t>(window->y1 + hotSpot->y2 + 1));
  MouseShow();
  SetColor(0);
  WriteMode = saved;
}
