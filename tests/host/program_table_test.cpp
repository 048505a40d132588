// The running program's table steers the headless runner: its invariants are
// checked after the runner's own, random sessions keep off its unsafe
// hot-spots and drag its drag bars, and without a table none of that applies.
#include "host/program/program.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "graphics/state.h"
#include "host/headless/invariants.h"
#include "host/headless/monkey.h"
#include "host/headless/script.h"
#include "platform/mousedrv.h"
#include "toolkit/reset.h"
#include "winmgr/hotspots.h"

namespace {

void NoPaint(Window*, HotSpot*) {}
void Quit(Window*, HotSpot*) {}
void DragBarHandler(Window*, HotSpot*) {}

int Broken = 0;
std::string Holds() {
  return {};
}
std::string Counted() {
  return Broken == 0 ? std::string() : "Broken is " + std::to_string(Broken);
}

constexpr std::array<ProgramInvariant, 2> Invariants = {{{"first", Holds}, {"counted", Counted}}};
constexpr std::array<HotSpotHandler, 1> Unsafe = {Quit};
constexpr std::array<HotSpotHandler, 1> DragBars = {DragBarHandler};

const Program WithTable = {.name = "t",
                           .body = nullptr,
                           .invariants = Invariants,
                           .unsafeHandlers = Unsafe,
                           .dragBars = DragBars};
const Program Bare = {.name = "bare", .body = nullptr};

class ProgramTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToPowerOn();
    int16_t driver = 9, mode = 2;
    InitGraphics(driver, mode, "");
    // A quit box at (110, 110)-(119, 119) and a drag bar at (130, 110)-(229, 119)
    // as the toolkit sees them.
    Window* w = CreateWindow(100, 100, 300, 200, NoPaint);
    AddHotSpot(w, 10, 10, 19, 19, Quit);
    AddHotSpot(w, 30, 10, 129, 19, DragBarHandler);
    AddHotSpot(w, 10, 50, 190, 90, NullHandler);
    Broken = 0;
  }
  void TearDown() override {
    RunningProgram = nullptr;
    ResetToPowerOn();
  }
};

TEST_F(ProgramTable, TheProgramsInvariantsAreCheckedByName) {
  struct Case {
    const Program* program;
    int broken;
    std::string verdict;
  };
  const Case cases[] = {
      {&WithTable, 0, ""},
      {&WithTable, 3, "invariant \"counted\" broken: Broken is 3"},
      {&Bare, 3, ""},
      {nullptr, 3, ""},
  };
  for (const Case& c : cases) {
    RunningProgram = c.program;
    Broken = c.broken;
    EXPECT_EQ(CheckInvariants(), c.verdict) << (c.program ? c.program->name : "no program");
  }
}

TEST_F(ProgramTable, PressesKeepOffTheProgramsUnsafeHotSpots) {
  struct Case {
    const Program* program;
    int x, y;  // the driver's point; the toolkit sees one more each way
    bool safe;
  };
  const Case cases[] = {
      {&WithTable, 109, 109, false}, {&WithTable, 118, 118, false}, {&WithTable, 119, 118, true},
      {&WithTable, 108, 109, true},  {&WithTable, 140, 112, true},  {&Bare, 112, 112, true},
      {nullptr, 112, 112, true},
  };
  for (const Case& c : cases) {
    RunningProgram = c.program;
    EXPECT_EQ(SafeForPress(c.x, c.y), c.safe) << c.x << " " << c.y;
  }
}

// How many of a session's inputs are drags that start on the drag bar.
int DragsFromTheBar(const Program* program) {
  RunningProgram = program;
  std::mt19937 random(11);
  int drags = 0;
  for (int i = 0; i < 600; ++i) {
    const std::string line = NextMonkeyInput(random);
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "drag %d %d", &x, &y) != 2) continue;
    drags += x + 1 >= 130 && x + 1 <= 229 && y + 1 >= 110 && y + 1 <= 119;
  }
  return drags;
}

TEST_F(ProgramTable, TitleDragsStartOnTheProgramsDragBars) {
  EXPECT_GT(DragsFromTheBar(&WithTable), 10);
  EXPECT_LT(DragsFromTheBar(&Bare), 3);
}

}  // namespace
