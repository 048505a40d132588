// A window with text fields on the stand-in PC: the 640x480 mode (characters
// 16 rows high), the pointer shown, keys through the BIOS buffer and clicks
// through the mouse driver. The screen is read back as text by matching each
// 8-pixel cell against the ROM font, so tests say what a field shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "caret/caret.h"
#include "fields/fields.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/pstring.h"
#include "platform/runtime.h"
#include "support/powerup.h"
#include "winmgr/winmgr.h"

// Handler calls, space separated, in the order they happened.
inline std::string Trace;

inline void Note(std::string_view entry) {
  if (!Trace.empty()) Trace += ' ';
  Trace += entry;
}

inline void NoteActivate(Window*, HotSpot*) {
  Note("activate");
}
inline void NoteDeactivate(Window*, HotSpot*) {
  Note("deactivate");
}

// The window's face is light grey, so the white of a field stands out.
inline void GreyFace(Window* window, HotSpot*) {
  SetFillStyle(1, 7);
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
}

// Keys as the keyboard interrupt would store them.
inline void Type(std::string_view text) {
  for (char c : text) PushKey(static_cast<uint8_t>(c), 0);
}

// The pointer in toolkit coordinates: MouseState reports the driver's
// position plus one.
inline void QueuePoint(int x, int y, uint16_t buttons) {
  QueueMouse(x - 1, y - 1, buttons);
}

// Reads `cells` characters from the screen starting at (x, y): a pixel of
// another colour than the background is a glyph pixel. An empty cell reads as
// a space, a cell matching no glyph as '?'. Trailing spaces are dropped. The
// caret is taken off the screen while reading.
inline std::string ScreenText(int x, int y, int cells, uint8_t background = 15) {
  const bool caretShown = CaretVisible;
  if (caretShown) CaretErase();
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    char found = '?';
    for (int c = 0x20; c <= 0x7E && found == '?'; ++c) {
      bool same = true;
      for (int row = 0; row < 16 && same; ++row) {
        const uint8_t bits = RomFont8x16[static_cast<std::size_t>(c * 16 + row)];
        for (int col = 0; col < 8 && same; ++col) {
          const bool glyph = PixelAt(x + cell * 8 + col, y + row) != background;
          same = glyph == (((bits >> (7 - col)) & 1) != 0);
        }
      }
      if (same) found = static_cast<char>(c);
    }
    text += found;
  }
  if (caretShown) CaretDraw(CaretRect.x1, CaretRect.y1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// True when every pixel of the rectangle has the colour.
inline bool AllOf(int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(x, y) != colour) return false;
    }
  }
  return true;
}

// Runs the event loop until the queued pointer states are used up, no button
// is down and no key waits, plus a few passes for the handlers to finish.
inline int IdlePolls = 0;
inline void HaltWhenIdle(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  if (!MouseQueueEmpty() || MouseButtons() != 0 || KeysInBuffer() != 0) {
    IdlePolls = 0;
    return;
  }
  if (++IdlePolls > 3) Halt(0);
}

inline void RunEventLoopUntilIdle() {
  IdlePolls = 0;
  HostPollHook = HaltWhenIdle;
  EXPECT_EQ(RunMachine([] { RunEventLoop(); }), 0);
  HostPollHook = nullptr;
}

// One window at (100, 100) with a field whose hot-spot is (10, 20, 90, 35):
// on the screen left 110, top 120, right 190, so right - left = 80 and ten
// characters fit.
class FieldTest : public ::testing::Test {
 protected:
  static constexpr int Left = 110;
  static constexpr int Top = 120;
  static constexpr int Right = 190;
  static constexpr int Bottom = 135;

  void SetUp() override {
    ResetWindowManager();
    ResetCaret();
    PowerUpScreen();
    Trace.clear();
    window = CreateWindow(100, 100, 400, 300, GreyFace);
  }
  void TearDown() override {
    HostPollHook = nullptr;
    ResetWindowManager();
  }

  // Adds the standard field over `buffer`, holding `text`.
  TextField* AddField(std::string_view text, uint16_t maxLength = 40, uint8_t capacity = 40) {
    buffer = MakeString(capacity, text);
    AddTextField(window, 10, 20, 90, 35, maxLength, 0, &buffer, NoteActivate, NoteDeactivate);
    hotSpot = window->hotSpots;
    return FieldOfHotSpot(window, hotSpot);
  }

  // What the field shows: upright, or inverted as a fresh field is.
  static std::string Shown(bool inverted = false) {
    return ScreenText(Left, Top, 10, inverted ? 0 : 15);
  }
  // The caret's screen column, or -1 while no caret runs. A caret hidden by a
  // repaint and then moved reappears there at its next blink.
  static int CaretColumn() { return CaretEnabled ? CaretRect.x1 : -1; }
  // A pixel where the ten character cells end, inside the field's text rows:
  // every repaint of the whole field makes it white again, while moving the
  // caret or drawing a character leaves it.
  static void PlantMarker() { DrawLine(Right, Bottom, Right, Bottom, 4); }
  static bool MarkerKept() {
    const bool caretShown = CaretVisible;
    if (caretShown) CaretErase();
    const uint8_t pixel = PixelAt(Right, Bottom);
    if (caretShown) CaretDraw(CaretRect.x1, CaretRect.y1);
    return pixel == 4 || pixel == 11;  // upright or inverted
  }

  void Keys() { FieldKeyHandler(window, hotSpot); }
  std::string Text() const { return std::string(buffer.View()); }

  Window* window = nullptr;
  HotSpot* hotSpot = nullptr;
  PString buffer;
};
