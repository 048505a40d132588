// vimo: the demonstration program on the stand-in PC, shown by one of the
// front ends. `--script FILE` runs it headless, driven by the script; without
// it the desktop window shows it. `--graph-driver N` and `--graph-mode N`
// replace the driver and mode numbers the program starts the screen with.
// `--monkey N [--seed S]` runs a random session of N inputs headless instead
// (monkey.h).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "host/common/frontend.h"
#include "host/demo/demoprogram.h"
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

// A whole number that fills the text and fits the type.
template <class T>
bool ParseNumber(const char* text, T& value) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

struct CommandLine {
  FrontEndOptions options;
  std::vector<char*> rest;  // the program name and what the front end reads
  bool headless = false;
  bool monkey = false;
  MonkeyOptions monkeyOptions;
};

// Takes the shared options out of argv; false after one line on stderr.
bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
  line.rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    const bool takesValue = arg == "--script" || arg == "--graph-driver" || arg == "--graph-mode" ||
                            arg == "--monkey" || arg == "--seed";
    if (!takesValue) {
      line.rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "vimo: %s needs a value\n", argv[i]);
      return false;
    }
    const char* value = argv[++i];
    if (arg == "--script") {
      line.options.script = value;
      line.headless = true;
      continue;
    }
    if (arg == "--monkey" || arg == "--seed") {
      uint32_t& count = arg == "--monkey" ? line.monkeyOptions.inputs : line.monkeyOptions.seed;
      if (!ParseNumber(value, count)) {
        std::fprintf(stderr, "vimo: %s takes a number, not \"%s\"\n", argv[i - 1], value);
        return false;
      }
      line.monkey = line.monkey || arg == "--monkey";
      continue;
    }
    int16_t number = 0;
    if (!ParseNumber(value, number)) {
      std::fprintf(stderr, "vimo: %s takes a number, not \"%s\"\n", argv[i - 1], value);
      return false;
    }
    if (arg == "--graph-driver")
      StartGraphDriver = number;
    else
      StartGraphMode = number;
  }
  line.rest.push_back(nullptr);
  line.options.argc = static_cast<int>(line.rest.size()) - 1;
  line.options.argv = line.rest.data();
  return true;
}

const FrontEnd* ChooseFrontEnd(const CommandLine& line) {
  if (line.headless) return &HeadlessFrontEnd();
#ifdef VIMO_WINDOW
  return &WindowFrontEnd();
#endif
  std::fprintf(stderr, "vimo: no window front end was built; run a script with --script FILE\n");
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  RunningProgram = &DemoProgram();
  ResetMachine();
  CommandLine line;
  if (!ParseCommandLine(argc, argv, line)) return 2;
  if (line.monkey) {
    if (line.headless || line.options.argc > 1) {
      std::fprintf(stderr, "vimo: --monkey takes only --seed and the graphics options\n");
      return 2;
    }
    MonkeyOptions& monkey = line.monkeyOptions;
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
