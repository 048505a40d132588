// The whole stand-in PC as tests and front ends drive it.
//
// ResetMachine puts every part back to its power-on state: memory, adapter,
// BIOS data area (text mode 03h, empty keyboard buffer), font vector, mouse
// driver, interrupt vectors, exit chain, heap statistics and the random
// generator. It also stops the tick thread and clears the host's hooks
// (HostPollHook, HaltHook): a front end installs them after the reset. The host feeds input through
// keyboard.h, mousedrv.h and timer.h and reads the results here.
//
// Busy-wait loops of the toolkit poll the mouse driver and the keyboard; each
// poll calls HostPollHook (if set), from which a front end pumps its events,
// delivers ticks and sleeps when nothing changes, and from which the headless
// runner executes its script.
#pragma once

#include <cstdint>

void ResetMachine();

enum class PollKind : uint8_t { Mouse, Keyboard };
extern void (*HostPollHook)(PollKind kind);

// Visible screen size of the current BIOS mode (640 x 480, 640 x 350; text
// mode 03h reports 640 x 400 and shows nothing).
int ScreenWidth();
int ScreenHeight();
bool GraphicsModeShown();

// The palette index of pixel (x, y) in video memory.
uint8_t PixelAt(int x, int y);
