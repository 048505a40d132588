// Interrupt vectors that hold code, and the timer tick (interrupt 8).
//
// A tick calls whatever handler vector 8 holds. The handler in place at power
// on chains nothing and counts the BIOS tick word at 0040:006C. Ticks come
// either from FireTick (tests and the headless runner, on the calling thread)
// or from the tick thread (real runs), at 1193182 / 65536 Hz by the host clock.
// Vector slots are atomic, since the tick thread reads vector 8 while the main
// line may set it.
#pragma once

#include <cstdint>

using InterruptHandler = void (*)();

InterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, InterruptHandler handler);

// The power-on handler of vector 8: counts the BIOS tick word.
void BiosTimerHandler();

// Delivers one tick on the calling thread.
void FireTick();

// The real-time tick source. Stopping joins the thread, so no tick runs after
// StopTickThread returns; a halt calls it before the exit procedures run.
// `afterTick`, if given, runs on the tick thread after each tick, so that a
// host asleep until something happens can be woken.
void StartTickThread(void (*afterTick)() = nullptr);
void StopTickThread();
bool TickThreadRunning();

// The BIOS tick count (0040:006C).
uint32_t BiosTicks();

constexpr double TickHz = 1193182.0 / 65536.0;

// Power-on: the tick thread stopped, every vector empty but vector 8, which
// holds BiosTimerHandler, and the tick count 0.
void ResetTimer();
