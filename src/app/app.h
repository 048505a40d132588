// The demonstration application.
//
// startup.h is the program's main body: it brings the screen up, hooks the
// caret's tick, chains the exit procedure that restores the text mode, has the
// menus built (appmenus.h), creates the desktop (desktop.h) and runs the event
// loop. Each desktop button opens an order form (orderform.h, with its rows in
// formrows.h, its selection group in formitems.h and the handlers of its boxes
// and bars in formhandlers.h), and every form edits the one set of order data
// (orderdata.h). reset.h brings the program back to power-on.
#pragma once

#include "app/appmenus.h"
#include "app/desktop.h"
#include "app/formhandlers.h"
#include "app/formitems.h"
#include "app/formrows.h"
#include "app/orderdata.h"
#include "app/orderform.h"
#include "app/reset.h"
#include "app/startup.h"
