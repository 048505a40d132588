// vimo: the demonstration program on the stand-in PC, shown by one of the
// front ends. `--script FILE` runs it headless, driven by the script; without
// it the desktop window shows it. `--graph-driver N` and `--graph-mode N`
// replace the driver and mode numbers the program starts the screen with.
// `--monkey N [--seed S]` runs a random session of N inputs headless instead
// (monkey.h). The options are read and checked in one place (command_line.h);
// `vimo --help` lists them.
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "host/cli/command_line.h"
#include "host/common/frontend.h"
#include "host/headless/monkey.h"
#include "host/headless/runner.h"
#ifdef VIMO_WINDOW
#include "host/sdl/window_frontend.h"
#endif
#include "platform/machine.h"
#include "platform/runtime.h"

namespace {

const FrontEnd* Active = nullptr;

void PollHook(PollKind kind) {
  Active->pumpEvents(kind);
}

const FrontEnd* ChooseFrontEnd(const CommandLine& line) {
  if (!line.options.script.empty()) return &HeadlessFrontEnd();
#ifdef VIMO_WINDOW
  return &WindowFrontEnd();
#endif
  std::fprintf(stderr, "vimo: no window front end was built; run a script with --script FILE\n");
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  ResetMachine();
  CommandLine line;
  const CommandLineResult read = ReadCommandLine(argc, argv, line);
  if (read.verdict == CommandLineVerdict::Help) {
    std::fputs(read.text.c_str(), stdout);
    return 0;
  }
  if (read.verdict == CommandLineVerdict::Bad) {
    std::fprintf(stderr, "%s\n", read.text.c_str());
    return 2;
  }
  if (line.graphDriverGiven) StartGraphDriver = line.graphDriver;
  if (line.graphModeGiven) StartGraphMode = line.graphMode;
  if (line.monkey) {
    MonkeyOptions monkey;
    monkey.inputs = line.monkeyInputs;
    monkey.seed = line.seed;
    monkey.scriptPath = "monkey-" + std::to_string(monkey.seed) + ".vimo";
    return RunMonkey(monkey);
  }
  Active = ChooseFrontEnd(line);
  if (Active == nullptr) return 2;
  if (!Active->start(line.options)) return 2;

  HostPollHook = PollHook;
  const int code = RunMachine(ProgramBody);
  HostPollHook = nullptr;
  Active->stop(code);
  return Active->exitStatus != nullptr ? Active->exitStatus(code) : code;
}
