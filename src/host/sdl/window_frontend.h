// The desktop window front end: the stand-in PC's screen in an SDL2 window,
// fed by the host's mouse and keyboard.
//
// How the pieces fit:
//   options.h    the window's options against the display and the file system
//   viewport.h   the whole-number scale and the window-to-driver coordinate mapping
//                (on the core's picture_place.h)
//   stretch.h    the picture drawn into its place: pixel for pixel, or the 640 x 350
//                mode stretched to 4:3 with a sharp-bilinear filter
//   fullscreen.h F11 and Alt-Enter, the window's own keys, between window and fullscreen
//   keymap.h     host keys and text to the BIOS (character, scan code) pairs, by the
//                core's PC keyboard (host/common/pc_keyboard.h)
//   picture.h    the screen and the pointer (host/common/pointer_arrow.h) composed into
//                the picture, out of date when the core's screen look changed
//   input.h      host events into the mouse driver and the BIOS keyboard buffer
//   recorder.h   the session written as a script for the headless runner
//   hostwait.h   sleeping on the display's socket and the tick's ring while idle
//   renderer.h   the accelerated renderer, or the software one where acceleration is emulated
//   texture.h    the picture's changed rows into the renderer's texture
//   sdl_library.h SDL itself, opened only when a window is wanted
//   window.cpp   the table below: SDL set-up, the poll hook's event pump, presenting,
//                the idle wait, and the ending on close, Ctrl-C, SIGTERM or SIGHUP
#pragma once

#include "host/common/frontend.h"

const FrontEnd& WindowFrontEnd();
