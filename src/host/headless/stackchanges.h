// What the last screen check that held saw, the stack and the screen, and
// where either has changed since: only there can the screen have stopped
// showing the stack, so only there is the stack repainted and compared again.
#pragma once

#include "host/headless/screenareas.h"

// Where the screen or the stack changed since the last check that held.
// False when there is nothing to go by (no check has held since the last
// reset or failure, or the stack is too tall to remember): then the whole
// screen is to be compared.
bool ChangedSinceHeld(ScreenAreas& areas);

// The check held: the stack and screen as they are now become what later
// checks compare against. With `everyRow` all of the screen is taken, not
// only the rows written since the last check that held (after a check that
// had nothing to go by). Ends the adapter's current look and returns it.
uint64_t RememberHeld(bool everyRow);

// The check did not hold, or could not tell: the next compares everything.
void ForgetHeld();
