// Buttons placed in a window.
#include "controls/buttons.h"

#include "controls/bevel.h"
#include "winmgr/hotspots.h"

namespace {

int16_t Shift(uint16_t origin, int16_t offset) {
  // Adds in int, then narrows to 16 bits: origin 100 and offset 5 give 105.
  return static_cast<int16_t>(origin + offset);
}

}  // namespace

void DrawButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawButtonBox(Shift(window->x1, x1), Shift(window->y1, y1), Shift(window->x1, x2),
                Shift(window->y1, y2));
}

void AddButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               HotSpotHandler handler) {
  DrawButton(window, x1, y1, x2, y2);
  // The hot-spot takes the unshifted offsets; HotSpotScreenRect adds the window's corner when a
  // screen position is needed.
  AddHotSpot(window, x1, y1, x2, y2, handler);
}

void AddLabelledButton(Window* window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx,
                       int16_t dy, std::string_view label, HotSpotHandler handler) {
  // The button must be drawn before the label, since its grey fill would cover the text.
  AddButton(window, x1, y1, x2, y2, handler);
  ShadowText(Shift(window->x1, static_cast<int16_t>(x1 + dx)),
             Shift(window->y1, static_cast<int16_t>(y1 + dy)), 15, 0, label);
}
