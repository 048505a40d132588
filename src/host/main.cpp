// vimo: the demonstration program on the stand-in PC, shown by one of the
// front ends. `--script FILE` runs it headless, driven by the script; without
// it the desktop window shows it. `--graph-driver N` and `--graph-mode N`
// replace the driver and mode numbers the program starts the screen with.
// `--monkey N [--seed S]` runs a random session of N inputs headless instead
// (monkey.h). The options are read and checked in one place (command_line.h);
// `vimo --help` lists them. A program of one's own on the toolkit runs the
// same way, through RunProgram with its own table.
#include "host/demo/demoprogram.h"
#include "host/run/runprogram.h"

int main(int argc, char** argv) {
  return RunProgram(DemoProgram(), argc, argv);
}
