// The caret's drawing by XOR, its blink by ticks carried out by CaretPoll,
// and its hook into vector 8 and the exit chain.
#include <string>

#include "caret_fixture.h"
#include "platform/runtime.h"

namespace {

class Caret : public CaretTest {
 protected:
  void SetUp() override {
    CaretTest::SetUp();
    CaretInstall();
  }
  // Is the 16-pixel line at column x, rows 50..65, up in colour 7 over black?
  static bool LineAt(int x) { return Lit(x, 50, 65, 7) == 16; }
  static bool Blank(int x) { return Lit(x, 40, 80, 0) == 41; }
};

TEST_F(Caret, DrawsByXorAtOnceAndBlinksOnlyWhenPolledAfterThePeriod) {
  SetFillStyle(1, 15);
  Bar(90, 40, 130, 80);
  WriteMode = 16;  // whatever the caller had is put back
  CaretStart(100, 50, 100, 65, 9, 7);
  EXPECT_EQ(WriteMode, 16);
  WriteMode = 0;
  EXPECT_EQ(Lit(100, 50, 65, 8), 16);  // 15 XOR 7
  EXPECT_EQ(Lit(100, 40, 49, 15) + Lit(100, 66, 80, 15) + Lit(101, 40, 80, 15), 10 + 15 + 41);
  EXPECT_TRUE(PointerShown());

  const uint32_t ticksBefore = BiosTicks();
  Ticks(8);
  CaretPoll();
  EXPECT_EQ(Lit(100, 50, 65, 8), 16);
  Ticks(1);
  EXPECT_EQ(Lit(100, 50, 65, 8), 16);  // due, but the tick itself never draws
  CaretPoll();
  EXPECT_EQ(Lit(100, 40, 80, 15), 41);
  Ticks(9);
  CaretPoll();
  EXPECT_EQ(Lit(100, 50, 65, 8), 16);
  // Every tick went on to the BIOS handler.
  EXPECT_EQ(BiosTicks() - ticksBefore, 18u);
}

TEST_F(Caret, AnOverdueBlinkTogglesOnceAndReloads) {
  CaretStart(100, 50, 100, 65, 9, 7);
  Ticks(30);  // the countdown has wrapped past 0
  CaretPoll();
  CaretPoll();
  EXPECT_TRUE(Blank(100));
  Ticks(8);
  CaretPoll();
  EXPECT_TRUE(Blank(100));
  Ticks(1);
  CaretPoll();
  EXPECT_TRUE(LineAt(100));
}

TEST_F(Caret, MovingKeepsTheBlinkPhase) {
  CaretStart(100, 50, 100, 65, 9, 7);
  Ticks(4);
  CaretMoveTo(120, 50);
  EXPECT_TRUE(Blank(100));
  EXPECT_TRUE(LineAt(120));
  Ticks(5);
  CaretPoll();
  EXPECT_TRUE(Blank(120));
}

TEST_F(Caret, AHiddenCaretMovedReappearsAtTheNextDueBlink) {
  CaretStart(100, 50, 100, 65, 9, 7);
  CaretHide();
  EXPECT_TRUE(Blank(100));
  Ticks(20);  // no countdown while hidden
  CaretPoll();
  CaretMoveTo(120, 50);
  EXPECT_TRUE(Blank(100));
  EXPECT_TRUE(Blank(120));
  Ticks(8);
  CaretPoll();
  EXPECT_TRUE(Blank(120));
  Ticks(1);
  CaretPoll();
  EXPECT_TRUE(LineAt(120));
}

TEST_F(Caret, ABlinkDueBeforeHideIsCarriedOutAfterShow) {
  CaretStart(100, 50, 100, 65, 9, 7);
  Ticks(9);
  CaretHide();
  CaretShow();
  EXPECT_TRUE(LineAt(100));
  CaretPoll();
  EXPECT_TRUE(Blank(100));
}

TEST_F(Caret, StartingAgainStopsTheRunningCaretFirst) {
  CaretStart(100, 50, 100, 65, 9, 7);
  CaretStart(200, 50, 210, 60, 9, 7);  // a wide rectangle still gives a 1-pixel line
  EXPECT_TRUE(Blank(100));
  EXPECT_EQ(Lit(200, 50, 60, 7), 11);
  EXPECT_EQ(Lit(201, 40, 80, 0), 41);
  CaretMoveTo(300, 100);
  EXPECT_EQ(CaretRect.x2, 310);
  EXPECT_EQ(Lit(300, 100, 110, 7), 11);
}

TEST_F(Caret, AStoppedCaretIgnoresEverything) {
  CaretStart(100, 50, 100, 65, 9, 7);
  CaretStop();
  EXPECT_TRUE(Blank(100));
  const uint16_t countdown = CaretCountdown.load();
  const uint32_t ticksBefore = BiosTicks();
  CaretMoveTo(120, 50);
  CaretShow();
  CaretHide();
  Ticks(20);
  CaretPoll();
  EXPECT_TRUE(Blank(100));
  EXPECT_TRUE(Blank(120));
  EXPECT_EQ(CaretCountdown.load(), countdown);
  EXPECT_EQ(BiosTicks() - ticksBefore, 20u);
}

TEST_F(Caret, PeriodZeroFallsDueOnlyAfter65536Ticks) {
  CaretStart(100, 50, 100, 65, 0, 7);
  Ticks(65535);
  CaretPoll();
  EXPECT_TRUE(LineAt(100));
  Ticks(1);
  CaretPoll();
  EXPECT_TRUE(Blank(100));
}

std::string ExitLog;
ExitProcedure AppSavedExit = nullptr;

void FirstExit() {
  ExitLog += GetIntVec(8) == BiosTimerHandler ? " first(vector back)" : " first";
}
void AppExit() {
  ExitLog += GetIntVec(8) == CaretTick ? " app(caret hooked)" : " app";
  ExitProc = AppSavedExit;
}

TEST(CaretHook, AHaltRunsTheExitChainNewestFirstAndGivesVector8Back) {
  ResetCaret();
  ResetMachine();
  ExitLog.clear();
  const int code = RunMachine([] {
    ExitProc = FirstExit;
    CaretInstall();
    CaretInstall();  // refused: the tick must not chain to itself
    AppSavedExit = ExitProc;
    ExitProc = AppExit;
    const uint32_t before = BiosTicks();
    FireTick();
    if (BiosTicks() - before != 1) Halt(99);
    Halt(5);
  });
  EXPECT_EQ(code, 5);
  EXPECT_EQ(ExitLog, " app(caret hooked) first(vector back)");
  EXPECT_EQ(GetIntVec(8), BiosTimerHandler);
  EXPECT_EQ(ExitProc, nullptr);
}

}  // namespace
