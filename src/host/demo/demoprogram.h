// The demonstration program as the front ends run it: the application's main
// body and reset, the order data's invariant, the quit box that random
// sessions leave alone, the title bars they drag, and the zoomed form they
// look out for.
#pragma once

#include "host/program/program.h"

const Program& DemoProgram();
