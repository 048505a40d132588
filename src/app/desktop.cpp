/*
 * Fills the desktop panel with as many lettered buttons as its size allows, and opens an order
 * form when one is pressed. Every button gets the same handler, so the letter has no bearing on
 * the form. The handler only picks the rectangle; OrderFormDrawProc paints the contents.
 */
#include "app/desktop.h"

#include <string_view>

#include "app/orderform.h"
#include "controls/bevel.h"
#include "controls/buttons.h"
#include "controls/looks.h"
#include "controls/tracking.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "platform/runtime.h"
#include "winmgr/hotspots.h"

void DesktopDrawProc(Window* window, HotSpot*) {
  ClearHotSpots(window);
  DrawBevelFrame(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
                 static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2), 15, 8, 7, 5);
  const auto w = static_cast<uint16_t>(window->x2 - window->x1);
  const auto h = static_cast<uint16_t>(window->y2 - window->y1);
  const auto step = static_cast<uint16_t>(TextHeight("A") + 4);

  char letter = 'A';
  // A column is begun only if its 30-pixel button leaves more than 10 pixels to the right edge: at
  // w = 196, x takes 10, 42, 74, 106 and 138.
  for (uint16_t x = 10; static_cast<uint16_t>(x + 30 + 10) < w; x = static_cast<uint16_t>(x + 32)) {
    for (uint16_t y = 10; static_cast<uint16_t>(y + step + 10) < h;
         y = static_cast<uint16_t>(y + step + 2)) {
      const char label[2] = {letter, ':'};
      AddLabelledButton(window, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        static_cast<int16_t>(x + 30), static_cast<int16_t>(y + step), 5, 3,
                        std::string_view(label, 2), DriveButtonHandler);
      ++letter;
    }
  }
}

void DriveButtonHandler(Window* window, HotSpot* hotSpot) {
  if (!TrackButton(window, hotSpot)) return;
  DrawRaised(window, hotSpot);

  // Drawn in this order from a generator that is never seeded, so the n-th
  // form of a run always gets the same rectangle.
  const auto x1 = Random(static_cast<uint16_t>(MaxX - 200));
  const auto y1 = Random(static_cast<uint16_t>(MaxY - 140));
  // With MaxX = 639 and Random(n) below n, x1 is at most 438, so the argument here is at least 3
  // and x2 at most 636.
  const auto x2 = static_cast<uint16_t>(x1 + 196 + Random(static_cast<uint16_t>(MaxX - x1 - 198)));
  const auto y2 = static_cast<uint16_t>(y1 + 136 + Random(static_cast<uint16_t>(MaxY - y1 - 138)));
  CreateWindow(x1, y1, x2, y2, OrderFormDrawProc);
}
