// The window manager's power-on state.
#pragma once

// Power-on state for tests: every window is released with its lists, without
// painting (property destructors do run, so the values of other layers go
// too), and the globals are reset. Call it before ResetMachine, or at the end
// of each test, so the records are counted out of the heap they came from.
void ResetWindowManager();
