// The mouse driver behind interrupt 33h: functions 0000h reset, 0001h show,
// 0002h hide and 0003h buttons and position. The driver counts the pointer's
// visibility: level 0 is shown, a reset leaves it at -1 (hidden), show never
// raises it above 0.
//
// The host side (front ends and tests) sets the position and buttons
// directly, or queues states that take effect after a number of polls
// (function 0003h calls), so a busy-wait loop of the toolkit can be driven
// through a press, a move and a release. Every queued state is reported by at
// least one poll before the next one takes effect.
#pragma once

#include <cstdint>

#include "platform/bios.h"

void Int33(Regs& r);

// Host side.
void SetMouse(int x, int y, uint16_t buttons);  // at once; clears the queue
void QueueMouse(int x, int y, uint16_t buttons, uint32_t afterPolls = 0);
bool MouseQueueEmpty();
int MouseX();  // the driver's position, not the +1 the toolkit sees
int MouseY();
uint16_t MouseButtons();
int PointerLevel();  // 0 shown, below 0 hidden
bool PointerShown();
uint32_t MousePolls();  // function 0003h calls since the machine reset

// Power-on: pointer hidden at level -1, at the screen centre, no buttons, no
// polls, an empty queue.
void ResetMouseDriver();
