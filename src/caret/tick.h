// The caret's timer tick: its hook into vector 8, the countdown it keeps
// with the main line, its exit procedure and the layer's reset.
#pragma once

#include <atomic>

#include "platform/runtime.h"
#include "platform/timer.h"

// Vector 8 as CaretInstall found it; the tick chains to it.
extern std::atomic<InterruptHandler> SavedTimerVector;
extern ExitProcedure CaretSavedExitProc;  // the exit procedure it displaced

// Hooks vector 8 and chains CaretExitProc into the exit chain. A second call
// changes nothing, so the tick is never chained to itself.
void CaretInstall();

// Internals, public for tests.
void CaretSuspend();   // stops the countdown: clears CaretBlinking, waits out a tick
void CaretTick();      // the vector-8 handler
void CaretExitProc();  // gives vector 8 back and continues the exit chain

// Power-on state for tests: the caret off, nothing installed, every flag clear.
// Touches neither the screen nor vector 8.
void ResetCaret();
