// A program built on the toolkit, as the front ends run it: one table that
// says where its body is, how it goes back to power-on, and what the headless
// runner checks in it and keeps away from in random sessions. The
// demonstration program's table is DemoProgram (host/demo/demoprogram.h); an
// example of a program of one's own is in examples/.
//
// The runner's own invariants (invariants.h) cover the toolkit's records; a
// program adds its own through `invariants`, each checked after them at every
// settled point. A random session presses any hot-spot except those whose
// handler is in `unsafeHandlers` (a quit box would end the session), and
// drags the hot-spots whose handler is in `dragBars` as title bars.
#pragma once

#include <span>
#include <string>

#include "toolkit/reset.h"
#include "winmgr/window.h"

struct ProgramInvariant {
  const char* name;
  // Empty while the invariant holds; otherwise what is wrong, in a sentence
  // that names the record.
  std::string (*check)();
};

// A thing worth seeing in a random session, counted at every settled point
// and reported in the session's summary ("a zoomed form after N inputs").
struct ProgramSighting {
  const char* what;
  bool (*seen)();
};

struct Program {
  const char* name;  // in messages and the command line's help
  // The help's first lines; null gives vimo's own.
  const char* about = nullptr;
  // The main body, after the toolkit's initialisation (InitToolkit); it ends
  // only by a halt.
  void (*body)();
  // The program's own part of ResetToPowerOn; may be null.
  ProgramResetProc reset = nullptr;
  std::span<const ProgramInvariant> invariants = {};
  std::span<const HotSpotHandler> unsafeHandlers = {};
  std::span<const HotSpotHandler> dragBars = {};
  std::span<const ProgramSighting> sightings = {};
};

// The program the front ends run; RunProgram sets it, tests of the runner set
// it themselves. Null runs nothing.
extern const Program* RunningProgram;

// What RunMachine runs: the toolkit's initialisation, then the running
// program's body.
[[noreturn]] void RunningProgramBody();

// The whole machine and every layer back to power-on, with the running
// program's own part.
void ResetRunningProgram();

// True when `handler` is one of the running program's unsafe handlers or
// drag bars.
bool IsUnsafeHandler(HotSpotHandler handler);
bool IsDragBar(HotSpotHandler handler);

// The running program's name for messages; "vimo" without one.
const char* RunningProgramName();
