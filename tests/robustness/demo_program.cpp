// The robustness tests run the demonstration program: its table gives the
// runner the order data's invariant and the random sessions their quit box
// and title bars, as vimo's own runs have them.
#include "host/demo/demoprogram.h"

namespace {

const bool DemoRuns = (RunningProgram = &DemoProgram(), true);

}  // namespace
