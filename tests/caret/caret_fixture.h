// The caret's tests run in the 640x480 mode with the pointer shown, the caret
// hooked into vector 8 and a screen column that tells whether the line is up.
#pragma once

#include <gtest/gtest.h>

#include "caret/caret.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/timer.h"
#include "support/powerup.h"

class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCaret();
    PowerUpScreen();
  }
  void TearDown() override { StopTickThread(); }

  // Pixels of colour `colour` in column x from y1 to y2.
  static int Lit(int x, int y1, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += PixelAt(x, y) == colour ? 1 : 0;
    return n;
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) FireTick();
  }
};
