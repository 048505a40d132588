// The stand-in setting shared by the controls, menus and application-menu
// tests: the 640x480 mode with a character height of 16, the pointer shown,
// and helpers to place the pointer, queue a press and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "caret/caret.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/vga.h"
#include "support/powerup.h"
#include "winmgr/winmgr.h"

// Handler calls and paints, space separated, in the order they happened.
inline std::string Trace;

inline void Note(std::string_view entry) {
  if (!Trace.empty()) Trace += ' ';
  Trace += entry;
}

// The pointer as the toolkit sees it: MouseState reports the driver's position
// plus one, so these take toolkit coordinates.
inline void PointAt(int x, int y, uint16_t buttons) {
  SetMouse(x - 1, y - 1, buttons);
}
inline void QueuePoint(int x, int y, uint16_t buttons, uint32_t afterPolls = 0) {
  QueueMouse(x - 1, y - 1, buttons, afterPolls);
}

// The pixels of an inclusive screen rectangle, row by row.
struct Pixels {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<uint8_t> colours;

  uint8_t At(int x, int y) const {
    return colours[static_cast<std::size_t>((y - y1) * (x2 - x1 + 1) + (x - x1))];
  }
  bool operator==(const Pixels&) const = default;
};

inline Pixels Snapshot(int x1, int y1, int x2, int y2) {
  Pixels p{x1, y1, x2, y2, {}};
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) p.colours.push_back(PixelAt(x, y));
  }
  return p;
}

// A screen that is different at every pixel of a byte, so that a copy one
// pixel off, or a plane in the wrong place, shows.
inline void PaintPattern(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      DrawLine(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x),
               static_cast<int16_t>(y), static_cast<uint16_t>((x * 3 + y * 5) % 16));
    }
  }
}

// Ends a program run through RunEventLoop once the queued input is used up and
// no button is down, after a few more passes so that pending handlers run.
inline int IdlePolls = 0;
inline void HaltWhenIdle(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  if (!MouseQueueEmpty() || MouseButtons() != 0) {
    IdlePolls = 0;
    return;
  }
  if (++IdlePolls > 3) Halt(0);
}

inline int RunEventLoopUntilIdle() {
  IdlePolls = 0;
  HostPollHook = HaltWhenIdle;
  const int code = RunMachine([] { RunEventLoop(); });
  HostPollHook = nullptr;
  return code;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowManager();
    ResetCaret();
    PowerUpScreen();
    Trace.clear();
  }
  void TearDown() override {
    HostPollHook = nullptr;
    ResetWindowManager();
  }
};
