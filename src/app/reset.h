// The demonstration program's power-on state.
#pragma once

// The application's own part of the reset: its menus back to the heap
// (ResetAppMenus), the order data at their initial values, the graphics
// numbers AppMain set cleared. It runs inside ResetToPowerOn, while the heap
// still counts the menus.
void ResetApp();

// The whole program and the machine under it back to power-on: the toolkit's
// one reset (ResetToPowerOn, toolkit/reset.h) with the application's menus and
// globals as the program's part. The host's poll hook is cleared too.
void ResetProgram();
