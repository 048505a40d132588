// Following a press on a hot-spot.
#include "controls/tracking.h"

#include "controls/looks.h"
#include "mouse/mouse.h"
#include "winmgr/hotspots.h"

namespace {

using LookProc = void (*)(Window* window, HotSpot* hotSpot);

// The result starts true, so a press that is never seen on the hot-spot (the
// handler came from a key, or the pointer already left) acts as a click.
bool Track(Window* window, HotSpot* hotSpot, LookProc press, LookProc release) {
  bool result = true;
  if (window == nullptr || hotSpot == nullptr) return result;
  bool pressed = false;
  uint16_t buttons = 0;
  bool onHotSpot = false;
  do {
    uint16_t x = 0, y = 0;
    buttons = MouseState(x, y);
    onHotSpot = HotSpotAt(window, x, y) == hotSpot;
    if (!onHotSpot && pressed) {
      release(window, hotSpot);
      pressed = false;
      result = false;
    } else if (onHotSpot && !pressed) {
      press(window, hotSpot);
      pressed = true;
      result = true;
    }
  } while (onHotSpot && buttons != 0);
  return result;
}

}  // namespace

bool TrackButton(Window* window, HotSpot* hotSpot) {
  return Track(window, hotSpot, DrawPressed, DrawRaised);
}

bool TrackInvert(Window* window, HotSpot* hotSpot) {
  return Track(window, hotSpot, InvertHotSpot, InvertHotSpot);
}
