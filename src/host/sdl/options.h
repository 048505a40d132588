// The window's own command-line options. main has already taken out the
// options every front end shares; whatever is left must be one of these.
#pragma once

#include <string>

struct WindowOptions {
  int scale = 0;           // --scale N; 0: the largest that fits the display
  std::string recordPath;  // --record FILE: the session as a runner script
  std::string shotPath;    // --shot-on-exit FILE.png: the window's last picture
};

// Reads argv[1..argc-1]. False with a one-line reason in `error` for an
// unknown option, a missing value or a scale that is not 1..16.
bool ParseWindowOptions(int argc, char** argv, WindowOptions& options, std::string& error);
