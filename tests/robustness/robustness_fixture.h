// The robustness tests start from the power-on state of every layer, with the
// screen in 640 x 480, the menus built and the pointer parked where no form
// reaches; runs of the whole program go through the headless runner.
#pragma once

#include <gtest/gtest.h>

#include "app/app.h"
#include "caret/caret.h"
#include "graphics/graphics.h"
#include "groups/groups.h"
#include "host/headless/runner.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "winmgr/winmgr.h"

// Runs the whole program under the runner with `feed` supplying the inputs,
// from a fresh machine; gives the runner's verdict.
inline int RunProgram(RunnerFeed feed) {
  ResetProgram();
  Script script;
  script.file = "feed";
  StartRunner(std::move(script));
  SetRunnerFeed(feed);
  HostPollHook = RunnerPoll;
  const int code = RunMachine(ProgramBody);
  HostPollHook = nullptr;
  return FinishRunner(code);
}

class RobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    int16_t driver = 9, mode = 2;
    InitGraphics(driver, mode, "");
    MouseInit();
    MouseShow();
    BuildAppMenus();
    SetMouse(639, 479, 0);
  }
  void TearDown() override { ResetProgram(); }
};
