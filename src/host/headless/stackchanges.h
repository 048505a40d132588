// What the last screen check that held saw, the stack and the screen, and
// where either has changed since: only there can the screen have stopped
// showing the stack, so only there is the stack repainted and compared again.
#pragma once

#include "host/headless/screenareas.h"
#include "platform/vga.h"

// The adapter as the program left it, kept aside while a check repaints into
// the real one: its planes are the screen the check compares against, and
// between checks the screen as the last check that held saw it.
extern VgaState Kept;

// Where the screen or the stack changed since the last check that held.
// False when there is nothing to go by (no check has held since the last
// failure, or the stack is too tall to remember): then the whole screen is
// to be compared.
bool ChangedSinceHeld(ScreenAreas& areas);

// Kept becomes the adapter as it is now, copying only the rows written
// since it last was.
void KeepTheAdapter();

// The adapter back as Kept holds it: the rows written after the look
// `checkLook` (every write of the check), and everything but the planes.
void PutBackTheAdapter(uint64_t checkLook);

// The check held: the stack and screen as they are now become what later
// checks go by. `planesKept`: Kept already has the adapter's planes (the
// check kept the adapter and put it back).
void RememberHeld(bool planesKept);

// The check did not hold: the next one compares everything. Kept has the
// adapter's planes (the check kept the adapter and put it back).
void ForgetHeld();
