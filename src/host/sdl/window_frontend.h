// The desktop window front end: the stand-in PC's screen in an SDL2 window,
// fed by the host's mouse and keyboard.
//
// How the pieces fit:
//   options.h    the window's command-line options (--scale, --record, --shot-on-exit)
//   viewport.h   the whole-number scale and the window-to-driver coordinate mapping
//   keymap.h     host keys to the BIOS (character, scan code) pairs a PC keyboard gives
//   pointer.h    the driver's arrow pointer, drawn over the converted frame
//   recorder.h   the session written as a script for the headless runner
//   window.cpp   the table below: SDL set-up, the poll hook's event pump, presenting,
//                the idle wait, and the ending on close, Ctrl-C or SIGTERM
#pragma once

#include "host/common/frontend.h"

const FrontEnd& WindowFrontEnd();
