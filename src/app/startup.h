// Start-up and shutdown of the demonstration program.
//
// ProgramBody is what RunMachine runs: the graphics layer's and the mouse
// layer's initialisation, in that order, then AppMain. AppMain enters the
// graphics mode (or halts with exit code 1, leaving nothing behind), hooks the
// caret's timer tick, chains AppExitProc, builds the two menus, creates the
// desktop and hands over to the event loop for good. At a halt the exit
// procedures run newest first: AppExitProc puts the text mode back, then the
// caret's gives the timer vector back.
#pragma once

#include <cstdint>

#include "platform/runtime.h"
#include "toolkit/start.h"

// The driver and mode numbers given to InitGraphics; AppMain sets them from
// StartGraphDriver and StartGraphMode (toolkit/start.h).
extern int16_t GraphDriver;
extern int16_t GraphMode;
// The exit procedure that was current when AppExitProc was chained in.
extern ExitProcedure SavedExitProc;


// The desktop's rectangle.
constexpr uint16_t DesktopX1 = 100;
constexpr uint16_t DesktopY1 = 100;
constexpr uint16_t DesktopX2 = 345;
constexpr uint16_t DesktopY2 = 188;

// The layers' initialisation (InitToolkit), then AppMain. Never returns.
[[noreturn]] void ProgramBody();

// The main body, from setting the graphics numbers to the event loop.
[[noreturn]] void AppMain();

// Restores the text mode and puts SavedExitProc back.
void AppExitProc();
