/*
 * Tests the mouse layer against the emulated driver: start-up, position and buttons, and the
 * nesting of show and hide. Each test starts from a reset machine in a graphics mode with
 * MouseInit already called.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    ResetMouseLayer();
    // The 640 x 480 mode, so the driver's range is the whole screen.
    Regs r;
    r.ax = 0x0012;
    Int10(r);
    MouseInit();
  }
};

TEST_F(MouseTest, InitialisationFindsTheDriverAndLeavesThePointerHidden) {
  EXPECT_TRUE(MousePresent);
  EXPECT_FALSE(PointerShown());
  ResetMouseLayer();
  EXPECT_FALSE(MousePresent);
}

TEST_F(MouseTest, StateReportsTheDriverPositionPlusOneAndItsButtons) {
  struct Case {
    int x, y;
    uint16_t buttons;
    uint16_t wantX, wantY;
  };
  // The driver counts from 0 and MouseState from 1, so 639, 479 is reported as 640, 480. The
  // button mask passes through unchanged.
  const Case cases[] = {
      {0, 0, 0, 1, 1},          // top-left, no button
      {639, 479, 3, 640, 480},  // bottom-right, left and right
      {100, 50, 1, 101, 51},    // left
      {7, 8, 2, 8, 9},          // right
      {320, 240, 4, 321, 241},  // middle
  };
  for (const Case& c : cases) {
    SetMouse(c.x, c.y, c.buttons);
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_EQ(MouseState(x, y), c.buttons);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
}

TEST_F(MouseTest, ShowAndHideNestAndShowNeverGoesAboveShown) {
  MouseShow();
  EXPECT_TRUE(PointerShown());
  MouseHide();
  MouseHide();
  MouseShow();
  EXPECT_FALSE(PointerShown()) << "the inner show does not bring it back";
  MouseShow();
  EXPECT_TRUE(PointerShown());
  MouseShow();  // already shown: no change
  // If the extra show had been counted, this single hide would leave the pointer visible.
  MouseHide();
  EXPECT_FALSE(PointerShown());
}

}  // namespace
