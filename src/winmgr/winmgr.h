// The window manager.
//
// window.h holds the records and the window stack with its repaint rules, and
// cover.h the rectangle tests those rules ask; hotspots.h, keybindings.h and
// properties.h fill, search and empty a window's three lists; eventloop.h runs
// the program's main loop, which routes clicks to hot-spots and keys to key
// bindings, with the capture in front of both. drag.h moves a window by
// dragging its title bar, and reset.h gives the layer's power-on state.
#pragma once

#include "winmgr/cover.h"
#include "winmgr/eventloop.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"
#include "winmgr/properties.h"
#include "winmgr/reset.h"
#include "winmgr/window.h"
