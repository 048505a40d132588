// Whether the screen shows the window stack as it is: each window's visible
// part as a repaint of the whole stack from the bottom would draw it. The
// marks no paint draws are allowed for: where the screen differs, the
// hot-spot there may show the look a press leaves (a button's raised look,
// or, under an open menu, the inverted word it was opened from); the focus
// outline comes from the repaint itself. The
// hot-spots of fields and group items show the shared data (field text, an
// offer's check box) as at their window's last paint, with the caret and a
// fresh field's inversion in them; there the screen's own pixels are taken.
#pragma once

#include <string>

// True when the screen shows the stack; otherwise false with the first pixel
// that differs and the window on top there described in `what`. The repaint
// goes into the adapter's planes and everything it touches is put back, so
// the program's state and screen are as before. While an event is being
// handled the screen is in flux (a pressed look, a drag outline) and the
// check holds trivially. Uses fixed buffers only.
bool ScreenShowsStack(std::string& what);
