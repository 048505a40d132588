// The invariants of a running program, checked by the headless runner after
// every settle. Each one names what it protects:
//
//   "window stack"        the links: TopWindow has no prev, each window's next
//                         has it as prev, no cycles, each window once
//   "capture window"      CaptureWindow is null or a window in the stack, with a
//                         capture handler
//   "window lists"        every hot-spot, key-binding, property, field and
//                         group list ends, and each group ring closes both ways
//                         with at most one current item
//   "active field"        at most one text field of the program is active; it
//                         is in TopWindow, which holds the capture with
//                         DeactivateField and has the field's any-key binding;
//                         only an active field is fresh; the caret is enabled
//                         exactly when a field is active, and stands where
//                         that field says
//   "hot-spot references" every hot-spot a field, a group item or a key binding
//                         refers to is in its own window's list, and every
//                         binding names the window it belongs to
//   "registers at rest"   the adapter's registers between two operations
//   "windows on screen"   every window rectangle lies on the screen, corners in
//                         order
//
// and then the running program's own (RunningProgram's invariants,
// host/program/program.h), such as the demonstration program's "order data",
// and last
//
//   "screen shows the stack"  outside the handling of an event, the screen is
//                         what a repaint of the stack from the bottom draws,
//                         with the marks no paint draws (stackpicture.h); an
//                         inactive field's caret place is at its start
#pragma once

#include <string>

// Checks all invariants in the order above. Empty when they hold; otherwise
// "invariant \"NAME\" broken: WHAT" for the first one that does not. Lists
// are walked with a bound, so a corrupted list is reported, never followed
// for ever. Windows are named by their rectangles.
std::string CheckInvariants();
