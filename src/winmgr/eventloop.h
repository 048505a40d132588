// The event loop, keyboard reading and the capture.
//
// RunEventLoop is the program's only main loop and never returns; a handler
// ends the program by halting. Each pass polls the mouse, lets the caret blink,
// routes a pending key to the top window's bindings or a click to the window
// and hot-spot under the pointer, and shows either event first to the capture
// handler while a capture window is set.
#pragma once

#include <cstdint>

#include "winmgr/window.h"

// Called with the event's window and hot-spot before every click and every
// handled key while CaptureWindow is set. Leaving the capture does not reset it.
extern CaptureHandlerProc CaptureHandler;

// The code of the key being handled while the capture handler or a key
// handler runs for it; 0 at all other times.
extern uint16_t LastKey;

[[noreturn]] void RunEventLoop();

// The next key in the BIOS buffer, left there. Only valid while a key is
// pending.
uint16_t PeekKeyCode();
// Reads and removes one key; an extended key gives its scan code in the high
// byte.
uint16_t ReadKeyCode();
// Reads and discards keys while any are pending.
void FlushKeys();

void SetCapture(Window* window, CaptureHandlerProc handler);
void ReleaseCapture();  // CaptureHandler is left as it is

// Work that must wait until the event being handled is over. A paint that
// runs while a handler still follows a press (a raise, a drag, a close) must
// not take the capture or start the caret: the press would go on past them,
// and a caret started before a move stays behind where the window was. Such
// work asks for proc (window, hot-spot) instead, and the loop calls it once
// the event is over and no button is down, with the hot-spot the event went
// to when that was in the same window and is still there (null otherwise).
// One call waits at a time; a later request replaces it. A request made
// while the capture handler is shown a press elsewhere is dropped: for that
// window the press went elsewhere. Outside the loop's handling of an event,
// proc runs at once with a null hot-spot.
void AfterEvent(Window* window, HotSpotHandler proc);

// True while the loop shows an event to the capture handler or dispatches it,
// and so while a handler follows a press (the screen then shows a pressed
// look or a drag outline).
bool EventBeingHandled();

// Power-on state of the loop's globals (ResetWindowManager calls it).
void ResetEventLoop();
