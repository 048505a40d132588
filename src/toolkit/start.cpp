/*
 * Brings up the graphics and mouse layers and holds the run's overridable driver and mode numbers.
 */
#include "toolkit/start.h"

#include "graphics/state.h"
#include "mouse/mouse.h"

int16_t StartGraphDriver = CompiledGraphDriver;
int16_t StartGraphMode = CompiledGraphMode;

void InitToolkit() {
  SaveVideoMode();
  MouseInit();
}

// Only assigns the two numbers; InitToolkit is not run again.
void ResetStart() {
  StartGraphDriver = CompiledGraphDriver;
  StartGraphMode = CompiledGraphMode;
}
