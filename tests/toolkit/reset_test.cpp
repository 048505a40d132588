// The toolkit's one reset: whatever a program did to the machine and the
// layers, ResetToPowerOn leaves them as a machine just switched on.
#include "toolkit/reset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "toolkit/toolkit.h"

namespace {

// What a program can change, layer by layer, and what it can leave behind,
// by name, so a difference says which global stayed behind.
using Globals = std::map<std::string, uintptr_t>;

template <class T>
uintptr_t Value(T v) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<uintptr_t>(v);
  } else {
    return static_cast<uintptr_t>(v);
  }
}

Globals Now() {
  return {
      // machine
      {"heap blocks", HeapBlocksInUse()},
      {"ExitProc", Value(ExitProc)},
      {"vector 8", Value(GetIntVec(8))},
      {"video mode", BiosVideoMode()},
      {"HostPollHook", Value(HostPollHook)},
      // graphics and mouse
      {"GraphResult", Value(GraphResult)},
      {"MaxX", Value(MaxX)},
      {"MaxY", Value(MaxY)},
      {"WriteMode", WriteMode},
      {"DrawColor", DrawColor},
      {"FillColor", FillColor},
      {"GraphicsActive", GraphicsActive},
      {"SavedVideoMode", SavedVideoMode},
      {"MousePresent", MousePresent},
      // caret
      {"CaretEnabled", CaretEnabled},
      {"CaretVisible", CaretVisible},
      {"CaretPeriod", CaretPeriod},
      {"SavedTimerVector", Value(SavedTimerVector.load())},
      // window manager
      {"TopWindow", Value(TopWindow)},
      {"CaptureWindow", Value(CaptureWindow)},
      {"CaptureHandler", Value(CaptureHandler)},
      {"LastKey", LastKey},
      // groups and the run's graphics numbers
      {"GroupNextKey", GroupNextKey},
      {"GroupPrevKey", GroupPrevKey},
      {"GroupActionKey", GroupActionKey},
      {"StartGraphDriver", Value(StartGraphDriver)},
      {"StartGraphMode", Value(StartGraphMode)},
  };
}

void NoPaint(Window*, HotSpot*) {}
void NoPoll(PollKind) {}

PString Text = MakeString(20);

// A program part way through a run: the screen up, the caret hooked and
// blinking in an active field, a group, a capture, a second window, changed
// colours and keys, other graphics numbers, and a block of its own.
void* RunSomeProgram() {
  InitToolkit();
  int16_t driver = 9, mode = 2;
  InitGraphics(driver, mode, "");
  MouseShow();
  CaretInstall();
  Window* form = CreateWindow(100, 100, 300, 200, NoPaint);
  AddTextField(form, 10, 10, 150, 26, 20, 0, &Text, NullHandler, NullHandler);
  AddGroupItem(form, form->hotSpots, NullHandler, NullHandler, NullHandler);
  ActivateField(form, form->hotSpots, 0);
  CreateWindow(50, 50, 80, 80, NoPaint);
  SetColor(3);
  SetFillStyle(1, 4);
  SetWriteMode(24);
  GroupNextKey = 0x1234;
  StartGraphDriver = 4;
  StartGraphMode = 1;
  LastKey = 0x011B;
  HostPollHook = NoPoll;
  return HeapAlloc(32);
}

void* ProgramBlock = nullptr;
std::size_t BlocksSeenByProgram = 0;

void ReleaseProgramBlock() {
  BlocksSeenByProgram = HeapBlocksInUse();
  HeapFree(ProgramBlock, 32);
  ProgramBlock = nullptr;
}

TEST(ResetToPowerOn, LeavesEveryLayerAsAtPowerOn) {
  ResetToPowerOn();
  const Globals fresh = Now();
  ASSERT_EQ(fresh.at("heap blocks"), 0u);

  ProgramBlock = RunSomeProgram();
  ASSERT_NE(Now(), fresh);
  ResetToPowerOn(ReleaseProgramBlock);
  EXPECT_EQ(Now(), fresh);
  EXPECT_EQ(PixelAt(110, 110), 0);
}

// The program's part runs once the windows have given their fields' and
// groups' records back, and before the heap's count starts afresh, so the
// program's own block is the only one left and its release is counted.
TEST(ResetToPowerOn, ProgramPartRunsBetweenTheWindowsAndTheHeap) {
  ResetToPowerOn();
  ProgramBlock = RunSomeProgram();
  ASSERT_GT(HeapBlocksInUse(), 1u);
  ResetToPowerOn(ReleaseProgramBlock);
  EXPECT_EQ(BlocksSeenByProgram, 1u);
  EXPECT_EQ(HeapBlocksInUse(), 0u);
}

}  // namespace
