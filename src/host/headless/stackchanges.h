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
// to be compared. Either way Kept's planes are the screen's as it is now
// afterwards.
bool ChangedSinceHeld(ScreenAreas& areas);

// The rest of the adapter kept too (registers, palette, row records), once
// ChangedSinceHeld has brought Kept's planes up to date.
void KeepTheAdapter();

// The adapter back as Kept holds it: the rows written after the look
// `checkLook` (every write of the check), and everything but the planes.
void PutBackTheAdapter(uint64_t checkLook);

// The check held: the stack as it is now, with the screen Kept has, is what
// later checks go by.
void RememberHeld();

// The check did not hold: the next one compares everything.
void ForgetHeld();
