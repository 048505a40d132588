// Moving a window by dragging its title bar. While the button is held only an
// XOR outline of the window's size follows the pointer, so the screen under it
// is never disturbed; after the release the window is moved once and the area
// it left is cleared or repainted by the stack's usual rules.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Lets the user drag an outline of the rectangle until all buttons are up and
// returns its last place in the four coordinates. The outline keeps the
// pointer's offset to its corner and stays within the limits; in each axis the
// minimum is tested first, signed. Leaves the write mode at replace and the
// drawing colour as it found it.
void DragRectangle(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t minX, int16_t minY,
                   int16_t maxX, int16_t maxY);

// Moves the top window so that its top-left corner is (x, y), keeping its size
// and lists. The old place is cleared unless one window covers it, the windows
// it overlapped repaint from the bottom up, and the window repaints last. A
// move to where it is does nothing.
void MoveWindow(Window* window, uint16_t x, uint16_t y);

// A title bar's hot-spot handler: raises the window, drags its outline within
// the screen and moves it there.
void TitleDragHandler(Window* window, HotSpot* hotSpot);
