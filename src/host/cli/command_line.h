// vimo's command line: every option of every front end in one table, read by
// one parser (CLI11), so that `vimo --help` lists them all and every mistake
// gets the same kind of message.
//
// The options are checked against what is in force: a window option does not
// go with --script or --monkey, --seed needs --monkey, and no option may be
// given twice. Numbers are decimal and must fit what they set.
#pragma once

#include <cstdint>
#include <string>

#include "host/common/frontend.h"

struct CommandLine {
  FrontEndOptions options;  // the runner's script and the window's options
  bool graphDriverGiven = false;
  bool graphModeGiven = false;
  int16_t graphDriver = 0;  // --graph-driver N
  int16_t graphMode = 0;    // --graph-mode N
  bool monkey = false;      // --monkey N: a random session of N inputs
  uint32_t monkeyInputs = 0;
  uint32_t seed = 1;  // --seed S
};

enum class CommandLineVerdict : uint8_t {
  Run,   // the options are in `line`
  Help,  // `text` is the list of options, for stdout; exit 0
  Bad,   // `text` is one line saying what is wrong, for stderr; exit 2
};

struct CommandLineResult {
  CommandLineVerdict verdict = CommandLineVerdict::Run;
  std::string text;
};

// Reads argv[1..argc-1] into `line`. `program` names the program in messages
// and the help; `about`, when given, is the help's first lines instead of
// vimo's own.
CommandLineResult ReadCommandLine(int argc, const char* const* argv, CommandLine& line,
                                  const char* program = "vimo", const char* about = nullptr);
