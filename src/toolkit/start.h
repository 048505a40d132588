// Starting a program on the toolkit. Only two layers have initialisation
// code: the graphics layer records the video mode and page the screen is in,
// and the mouse layer resets the driver. InitToolkit runs both, graphics
// first, and is the first thing a program's body does.
//
// The graphics numbers of the run are here too, so that a front end's
// command line can ask any program for another driver or mode: a program
// gives StartGraphDriver and StartGraphMode to InitGraphics.
#pragma once

#include <cstdint>

constexpr int16_t CompiledGraphDriver = 9;
constexpr int16_t CompiledGraphMode = 2;

// The compiled-in 9 and 2 unless the command line asked for others.
extern int16_t StartGraphDriver;
extern int16_t StartGraphMode;

// The graphics layer's initialisation, then the mouse layer's.
void InitToolkit();

// The graphics numbers back to the compiled-in ones.
void ResetStart();
