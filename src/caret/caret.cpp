// The caret's drawing and its states: off, blinking and hidden.
#include "caret/caret.h"

#include "graphics/graphics.h"
#include "mouse/mouse.h"

std::atomic<bool> CaretBlinking{false};
std::atomic<bool> CaretInTick{false};
std::atomic<bool> CaretDue{false};
std::atomic<uint16_t> CaretCountdown{0};

bool CaretEnabled = false;
bool CaretVisible = false;
CaretRectangle CaretRect;
int16_t CaretWidth = 0;
int16_t CaretHeight = 0;
uint16_t CaretPeriod = 0;
uint16_t CaretColor = 0;

namespace {

constexpr uint16_t XorWriteMode = 24;

// The line from (x1, y1) to (x1, y2) in the caret's colour under XOR, so the
// same call draws and erases. However wide the rectangle, the caret is one
// pixel wide.
void XorCaretLine() {
  MouseHide();
  const uint16_t savedMode = WriteMode;
  WriteMode = XorWriteMode;
  DrawLine(CaretRect.x1, CaretRect.y1, CaretRect.x1, CaretRect.y2, CaretColor);
  WriteMode = savedMode;
  MouseShow();
}

}  // namespace

void CaretDraw(int16_t x, int16_t y) {
  CaretRect.x1 = x;
  CaretRect.y1 = y;
  CaretRect.y2 = static_cast<int16_t>(y + CaretHeight);
  XorCaretLine();
  CaretVisible = true;
}

void CaretErase() {
  if (CaretVisible) XorCaretLine();
  CaretVisible = false;
}

void CaretStart(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t period, uint16_t colour) {
  if (CaretEnabled) CaretStop();
  CaretPeriod = period;
  CaretBlinking.store(false);
  CaretEnabled = true;
  CaretColor = colour;
  CaretVisible = false;
  CaretRect = {x1, y1, x2, y2};
  CaretWidth = static_cast<int16_t>(x2 - x1);
  CaretHeight = static_cast<int16_t>(y2 - y1);
  CaretShow();
}

void CaretShow() {
  if (!CaretEnabled) return;
  CaretSuspend();
  if (!CaretVisible) CaretDraw(CaretRect.x1, CaretRect.y1);
  CaretCountdown.store(CaretPeriod);
  CaretBlinking.store(true);
}

void CaretHide() {
  if (!CaretEnabled) return;
  CaretSuspend();
  // CaretBlinking stays clear: the caret stays off until it is shown, moved
  // or started again.
  if (CaretVisible) CaretErase();
}

void CaretStop() {
  CaretHide();
  CaretEnabled = false;
}

void CaretMoveTo(int16_t x, int16_t y) {
  if (!CaretEnabled) return;
  if (CaretBlinking.load()) CaretSuspend();
  const bool wasVisible = CaretVisible;
  if (wasVisible) CaretErase();
  CaretRect = {x, y, static_cast<int16_t>(x + CaretWidth), static_cast<int16_t>(y + CaretHeight)};
  if (wasVisible) CaretDraw(x, y);
  // The countdown is not reloaded, so the blink keeps its phase across moves;
  // a hidden caret reappears at the new place when the next blink falls due.
  CaretBlinking.store(true);
}

void CaretPoll() {
  if (!CaretBlinking.load() || !CaretDue.load()) return;
  if (CaretVisible) {
    CaretErase();
  } else {
    CaretDraw(CaretRect.x1, CaretRect.y1);
  }
  // The reload and the clear must not interleave with a tick that is midway
  // through its decrement, or the tick would store its stale count over the
  // fresh one. Standing the countdown still for these two stores orders any
  // such tick wholly before them.
  CaretSuspend();
  CaretCountdown.store(CaretPeriod);
  CaretDue.store(false);
  CaretBlinking.store(true);
}
