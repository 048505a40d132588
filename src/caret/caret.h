// The text caret: one blinking vertical line drawn in XOR mode, so that
// drawing it again removes it.
//
// The blink is timed by the timer tick, not by the speed of the event loop.
// CaretTick, hooked into vector 8 by CaretInstall, only counts the period
// down and raises CaretDue; CaretPoll, called once per pass of the event loop,
// does the drawing. The tick may run on the tick thread, truly in parallel
// with the main line, so every flag and counter it shares is atomic, and the
// main line stops the countdown before touching it (CaretSuspend below).
#pragma once

#include <atomic>
#include <cstdint>

#include "caret/tick.h"

struct CaretRectangle {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
};

// Shared with the tick.
extern std::atomic<bool> CaretBlinking;       // the tick counts down only while set
extern std::atomic<bool> CaretInTick;         // set while the tick updates the countdown
extern std::atomic<bool> CaretDue;            // a blink is due; cleared by CaretPoll
extern std::atomic<uint16_t> CaretCountdown;  // ticks left until the next toggle

// Main line only.
extern bool CaretEnabled;  // started and not stopped
extern bool CaretVisible;  // the line is on the screen now
extern CaretRectangle CaretRect;
extern int16_t CaretWidth;    // x2 - x1 as started; kept across moves
extern int16_t CaretHeight;   // y2 - y1 as started; the line is CaretHeight + 1 tall
extern uint16_t CaretPeriod;  // ticks between two toggles
extern uint16_t CaretColor;   // XORed onto the screen

// Starts the caret at a rectangle (stopping a running one first) and shows it.
void CaretStart(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t period, uint16_t colour);
// Moves the top-left corner, keeping the size and the blink phase.
void CaretMoveTo(int16_t x, int16_t y);
// Erases the caret and suspends the blink.
void CaretHide();
// Draws the caret if it is off the screen and restarts the blink period.
void CaretShow();
// CaretHide, then disables the caret.
void CaretStop();
// Carries out a due blink; the event loop calls it once per pass.
void CaretPoll();

// Internals, public for tests.
void CaretDraw(int16_t x, int16_t y);
void CaretErase();
