// The handlers of the order form: its boxes and buttons, the zoom and its
// saved rectangle, the two menu-bar words, and the focus outline of offers
// and buttons. Those of the selection group and the text fields are in
// formitems.h.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// The tag of a zoomed form's saved rectangle.
constexpr uint16_t ZoomRectTag = 0x6FFF;

// The rectangle a zoomed form returns to: the value of its ZoomRectTag
// property while it fills the screen.
struct ZoomRect {
  uint16_t x1 = 0;
  uint16_t y1 = 0;
  uint16_t x2 = 0;
  uint16_t y2 = 0;
};

// A press released on the quit box ends the program with exit code 0.
void QuitBoxHandler(Window* window, HotSpot* hotSpot);
// A press released on the close box, a frame box, CANCEL or ORDER (or Enter
// on CANCEL or ORDER) closes the form.
void CloseBoxHandler(Window* window, HotSpot* hotSpot);
// Toggles the form between the full screen and the rectangle it had before.
void ZoomBoxHandler(Window* window, HotSpot* hotSpot);
// The destructor of the saved rectangle.
void FreeZoomRect(Window* window, uint16_t tag, void** value);

// Open the File and Options menus under their words.
void FileMenuHandler(Window* window, HotSpot* hotSpot);
void OptionsMenuHandler(Window* window, HotSpot* hotSpot);

// Draws, or with a second call removes, the XOR outline one pixel outside an
// offer's or a button's hot-spot.
void FocusOutline(Window* window, HotSpot* hotSpot);
