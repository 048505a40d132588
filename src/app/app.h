// The demonstration application.
//
// startup.h is the program's main body: it brings the screen up, hooks the
// caret's tick, chains the exit procedure that restores the text mode, has the
// menus built (appmenus.h), creates the desktop (desktop.h) and runs the event
// loop. Each desktop button opens an order form (orderform.h, with its
// handlers in formhandlers.h), and every form edits the one set of order data
// (orderdata.h).
#pragma once

#include "app/appmenus.h"
#include "app/desktop.h"
#include "app/formhandlers.h"
#include "app/orderdata.h"
#include "app/orderform.h"
#include "app/startup.h"

// The application's own part of the reset: its menus back to the heap
// (ResetAppMenus), the order data at their initial values, the graphics
// numbers AppMain set cleared. It runs inside ResetToPowerOn, while the heap
// still counts the menus.
void ResetApp();

// The whole program and the machine under it back to power-on: the toolkit's
// one reset (ResetToPowerOn, toolkit/reset.h) with the application's menus and
// globals as the program's part. The host's poll hook is cleared too.
void ResetProgram();
