// The graphics layer: draws on the 16-colour planar EGA/VGA screen by
// programming the adapter's registers itself.
//
//   state.h   the mode found at start-up, InitGraphics/CloseGraphics, the
//             palette, and the drawing state (colours, WriteMode, MaxX/MaxY)
//   lines.h   PixelAddress, horizontal and vertical lines, rectangles, bars
//   image.h   ImageSize, GetImage and PutImage on the saved-rectangle buffer
//   text.h    characters and strings from the ROM font
//   bounds.h  drawing that may be left out outside a rectangle, for a
//             caller that looks only inside it (the program never does)
//
// Between operations the adapter's registers rest at Graphics Mode 00h,
// Enable Set/Reset 00h, function 00h, Bit Mask FFh, Colour Don't Care 0Fh and
// Map Mask 0Fh; every operation starts from that state and returns to it.
//
// Every address the layer computes is a 16-bit offset into the 64 KiB window,
// so drawing at coordinates beyond the screen wraps within the four planes and
// never reaches other memory. Callers keep drawing on the screen; nothing
// clips.
#pragma once

#include "graphics/bounds.h"
#include "graphics/image.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "graphics/text.h"
