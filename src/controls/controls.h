// Controls: the three-dimensional look of windows and buttons, and the
// following of a press on a button.
//
// bevel.h draws on screen coordinates: the bevelled frame every window is
// bordered with, the raised grey button box and the shadowed label text.
// buttons.h places such buttons in a window and gives each its hot-spot.
// looks.h changes the look of a button that is on the screen: pressed (the
// face copied one pixel right and down), raised again, or inverted for menu
// items. tracking.h follows a press on a hot-spot until it ends, switching the
// look as the pointer stays on or leaves it. None of them keeps any state; they
// leave the drawing colours as their headers say.
#pragma once

#include "controls/bevel.h"
#include "controls/buttons.h"
#include "controls/looks.h"
#include "controls/tracking.h"
