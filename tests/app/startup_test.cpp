// Start-up and shutdown: the order of the sequence, the refused screen, and
// the exit procedures newest first.
#include "app_fixture.h"
#include "platform/bios.h"
#include "platform/timer.h"

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgram(); }
  void TearDown() override { ResetProgram(); }
};

TEST_F(Startup, RefusedScreenEndsWithCodeOneAndLeavesNothingBehind) {
  struct Case {
    int16_t driver, mode;
  };
  for (const Case c : {Case{4, 2}, Case{9, 3}}) {
    ResetProgram();
    StartGraphDriver = c.driver;
    StartGraphMode = c.mode;
    EXPECT_EQ(RunMachine(ProgramBody), 1);
    EXPECT_EQ(BiosVideoMode(), 0x03);
    EXPECT_EQ(ExitProc, nullptr);
    EXPECT_EQ(GetIntVec(8), BiosTimerHandler);
    EXPECT_EQ(TopWindow, nullptr);
  }
}

// What the running program looks like at its first poll, and the order in
// which its exit procedures run at a halt.
struct Seen {
  uint8_t mode = 0;
  bool desktop = false;
  bool pointerShown = false;
  bool menus = false;
  bool chain = false;
  bool textModeBeforeTimer = false;
};
Seen Observed;

void CaretExitWatch() {
  Observed.textModeBeforeTimer = BiosVideoMode() == 0x03 && GetIntVec(8) == CaretTick;
  CaretExitProc();
}

void FirstPoll(PollKind) {
  HostPollHook = nullptr;
  Observed.mode = BiosVideoMode();
  Observed.desktop = TopWindow != nullptr && TopWindow->next == nullptr && TopWindow->x1 == 100 &&
                     TopWindow->y1 == 100 && TopWindow->x2 == 345 && TopWindow->y2 == 188 &&
                     TopWindow->drawProc == DesktopDrawProc;
  Observed.pointerShown = PointerShown();
  Observed.menus = FileMenu != nullptr && OptionsMenu != nullptr;
  // Newest first: the application's, then the caret's, then none.
  Observed.chain = ExitProc == AppExitProc && SavedExitProc == CaretExitProc &&
                   CaretSavedExitProc == nullptr && GetIntVec(8) == CaretTick;
  SavedExitProc = CaretExitWatch;
  Halt(0);
}

TEST_F(Startup, RunsInOrderAndRestoresTextModeBeforeTheTimer) {
  for (int16_t mode : {2, 1}) {
    ResetProgram();
    Observed = {};
    StartGraphMode = mode;
    HostPollHook = FirstPoll;
    EXPECT_EQ(RunMachine(ProgramBody), 0);
    EXPECT_EQ(Observed.mode, mode == 2 ? 0x12 : 0x10);
    EXPECT_TRUE(Observed.desktop);
    EXPECT_TRUE(Observed.pointerShown);
    EXPECT_TRUE(Observed.menus);
    EXPECT_TRUE(Observed.chain);
    EXPECT_TRUE(Observed.textModeBeforeTimer);
    EXPECT_EQ(BiosVideoMode(), 0x03);
    EXPECT_EQ(GetIntVec(8), BiosTimerHandler);
  }
}

}  // namespace
