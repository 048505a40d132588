// The state every screen test starts from: the machine just switched on, the
// graphics and mouse layers reset, the 640x480 mode set and the pointer shown,
// as the program has it once its event loop runs.
#pragma once

#include <cstdint>

#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/machine.h"

inline void PowerUpScreen() {
  ResetMachine();
  ResetGraphics();
  ResetMouseLayer();
  int16_t driver = 9, mode = 2;
  InitGraphics(driver, mode, "");
  MouseReset();
  MouseShow();
}
