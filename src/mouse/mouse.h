// The mouse layer: a thin interface to the mouse driver behind interrupt 33h.
// Every mouse event of the toolkit is polled through MouseState. The driver
// counts the pointer's visibility, so MouseHide/MouseShow pairs nest and the
// pointer comes back only at the outermost MouseShow.
#pragma once

#include <cstdint>

// True if the driver answered the reset at start-up as installed. Nothing
// consults it: every operation calls the driver anyway.
extern bool MousePresent;

// The layer's initialisation, after the graphics layer's:
// MousePresent := MouseReset() = FFFFh.
void MouseInit();

// Resets the driver; FFFFh when one is installed, 0 otherwise. Leaves the
// pointer hidden.
uint16_t MouseReset();
void MouseShow();
void MouseHide();

// The button mask (bit 0 left, bit 1 right, bit 2 middle), and the pointer
// position as the driver's column and row plus one each.
uint16_t MouseState(uint16_t& x, uint16_t& y);

// Power-on values of the layer's variables (tests).
void ResetMouseLayer();
