// A small stand-in setting for the window manager's tests: the 640x480 mode,
// the pointer shown, and paint procedures that record each call in a log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "caret/caret.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "support/powerup.h"
#include "winmgr/winmgr.h"

// Paint calls and handler calls, space separated, in the order they happened.
inline std::string Log;

inline void Note(std::string_view entry) {
  if (!Log.empty()) Log += ' ';
  Log += entry;
}

// Paints the whole window in the colour of its name (A = 1, B = 2, ...) and
// logs the name, with "+" on a building paint, "!" if the pointer was left
// showing and "?" if a hot-spot was passed. Lower-case names only log, so
// that what lies under them stays visible to the test.
template <char Name>
void PaintAs(Window* window, HotSpot* hotSpot) {
  std::string entry(1, Name);
  if (window->fullPaint) entry += '+';
  if (PointerShown()) entry += '!';
  if (hotSpot != nullptr) entry += '?';
  Note(entry);
  if (Name >= 'a' && Name <= 'z') return;
  SetFillStyle(1, static_cast<uint16_t>(Name - 'A' + 1));
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
}

inline DrawProc PaintFor(char name) {
  switch (name) {
    case 'A':
      return PaintAs<'A'>;
    case 'B':
      return PaintAs<'B'>;
    case 'C':
      return PaintAs<'C'>;
    case 'D':
      return PaintAs<'D'>;
    case 'E':
      return PaintAs<'E'>;
    case 'g':
      return PaintAs<'g'>;
    default:
      return PaintAs<'h'>;
  }
}

struct Rect {
  uint16_t x1, y1, x2, y2;
};

class WinMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowManager();
    ResetCaret();
    PowerUpScreen();
    Log.clear();
  }
  void TearDown() override {
    HostPollHook = nullptr;
    ResetWindowManager();
  }

  static Window* Open(char name, Rect r) {
    return CreateWindow(r.x1, r.y1, r.x2, r.y2, PaintFor(name));
  }
};
