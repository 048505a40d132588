// The application's tests start from the power-on state, with the screen in
// the mode of the test, the menus built and the pointer parked in the screen's
// bottom-right corner with no button down, where no form reaches, so that a
// handler called directly finds the press already over (as after a key).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "caret/caret.h"
#include "graphics/graphics.h"
#include "groups/groups.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "winmgr/winmgr.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(2); }
  void TearDown() override { ResetProgram(); }

  static void StartScreen(int16_t mode) {
    ResetProgram();
    int16_t driver = 9;
    InitGraphics(driver, mode, "");
    MouseInit();
    MouseShow();
    BuildAppMenus();
    ParkPointer();
  }

  static void ParkPointer() { SetMouse(639, 479, 0); }

  static Window* OpenForm(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    return CreateWindow(x1, y1, x2, y2, OrderFormDrawProc);
  }

  static std::string GoldenPath(const std::string& name) {
    return std::string(VIMO_APP_GOLDEN_DIR) + "/" + name + ".png";
  }
};
