#include "host/program/program.h"

#include "platform/runtime.h"
#include "toolkit/start.h"

const Program* RunningProgram = nullptr;

void RunningProgramBody() {
  InitToolkit();
  if (RunningProgram != nullptr && RunningProgram->body != nullptr) RunningProgram->body();
  // A body that returns ends the run as a halt with code 0 would.
  Halt(0);
}

void ResetRunningProgram() {
  ResetToPowerOn(RunningProgram != nullptr ? RunningProgram->reset : nullptr);
}

namespace {

// A plain loop: the tables hold a handler or two, and random sessions ask
// for every hot-spot they look at.
bool Holds(std::span<const HotSpotHandler> handlers, HotSpotHandler handler) {
  for (const HotSpotHandler h : handlers) {
    if (h == handler) return true;
  }
  return false;
}

}  // namespace

bool IsUnsafeHandler(HotSpotHandler handler) {
  return RunningProgram != nullptr && Holds(RunningProgram->unsafeHandlers, handler);
}

const char* RunningProgramName() {
  return RunningProgram != nullptr && RunningProgram->name != nullptr ? RunningProgram->name
                                                                       : "vimo";
}

bool IsDragBar(HotSpotHandler handler) {
  return RunningProgram != nullptr && Holds(RunningProgram->dragBars, handler);
}
