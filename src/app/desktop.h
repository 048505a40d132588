// The desktop: the first window of the program, a bevelled panel of small
// drive-letter buttons, A: to U: in the start-up rectangle. Pressing one and
// releasing it on the button opens a new order form at a random place.
//
// Unlike the order form, the desktop rebuilds its button hot-spots on every
// paint, so after any paint the buttons have the ids 1, 2, 3, ... in the order
// they are drawn: down each column, then column by column to the right.
#pragma once

#include "winmgr/window.h"

// Paints the desktop and rebuilds its buttons, whatever fullPaint says.
void DesktopDrawProc(Window* window, HotSpot* hotSpot);

// Follows a press on a button; when it ends on the button, the button springs
// back and an order form opens at a random rectangle of at least 197 x 137
// pixels, wholly on the screen.
void DriveButtonHandler(Window* window, HotSpot* hotSpot);
