// The window manager.
//
// window.h holds the records and the window stack with its repaint rules;
// hotspots.h, keybindings.h and properties.h fill and search a window's three
// lists; eventloop.h runs the program's main loop, which routes clicks to
// hot-spots and keys to key bindings, with the capture in front of both.
// drag.h moves a window by dragging its title bar.
#pragma once

#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"
#include "winmgr/window.h"

// Power-on state for tests: every window is released with its lists, without
// painting (property destructors do run, so the values of other layers go
// too), and the globals are reset. Call it before ResetMachine, or at the end
// of each test, so the records are counted out of the heap they came from.
void ResetWindowManager();
