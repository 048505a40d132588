// The whole toolkit, for a program built on it: every layer's own overview
// header, from the bottom up, and the one reset of all of them (reset.h).
//
//   graphics/graphics.h  screen mode, palette, lines, bars, images, ROM-font text
//   mouse/mouse.h        the mouse driver
//   caret/caret.h        the one blinking caret and its timer tick
//   winmgr/winmgr.h      windows, hot-spots, key bindings, properties, the event
//                        loop, dragging
//   controls/controls.h  bevels, buttons, pressed and inverted looks, press tracking
//   menus/menus.h        pull-down menus
//   fields/fields.h      one-line text-entry fields
//   groups/groups.h      Tab, Shift-Tab and Enter rings of a window's items
//   toolkit/start.h      the layers' initialisation and the run's graphics numbers
//   toolkit/reset.h      the stand-in PC and every layer back to power-on
#pragma once

#include "caret/caret.h"
#include "controls/controls.h"
#include "fields/fields.h"
#include "graphics/graphics.h"
#include "groups/groups.h"
#include "menus/menus.h"
#include "mouse/mouse.h"
#include "toolkit/reset.h"
#include "toolkit/start.h"
#include "winmgr/drag.h"
#include "winmgr/winmgr.h"
