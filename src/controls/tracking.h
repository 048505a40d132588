// Following a press on a hot-spot, called from the hot-spot's handler with the
// window and hot-spot it received. The loop polls the mouse until the pointer
// is off the hot-spot or no button is down, with the pressed (or inverted) look
// shown while the pointer is on it.
//
// Results: true at once, drawing nothing, for a null window or hot-spot or when
// the first poll already finds the pointer off the hot-spot (a key or the
// Enter of a group triggered the handler); true with the pressed look left on
// the screen when the buttons come up on the hot-spot; false, with the normal
// look back, when the pointer left the hot-spot after it was pressed. A newer
// hot-spot of the window covering part of this one counts as off it.
#pragma once

#include "winmgr/window.h"

// With DrawPressed and DrawRaised, for buttons.
bool TrackButton(Window* window, HotSpot* hotSpot);
// With InvertHotSpot in both directions, for menu items and menu-bar words.
bool TrackInvert(Window* window, HotSpot* hotSpot);
