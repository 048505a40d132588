// Power-on for the whole stand-in PC, and the views the host reads.
#include "platform/machine.h"

#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform/vga.h"

void (*HostPollHook)(PollKind kind) = nullptr;

void ResetMachine() {
  // The tick thread touches the data area, so it stops before memory is wiped.
  StopTickThread();
  HostPollHook = nullptr;
  ResetMemory();
  VgaReset();
  ResetTimer();
  ResetBios();
  ResetKeyboard();
  ResetMouseDriver();
  ResetRuntime();
}

int ScreenWidth() {
  return 640;
}

int ScreenHeight() {
  switch (BiosVideoMode()) {
    case 0x10:
      return 350;
    case 0x12:
      return 480;
    default:
      return 400;
  }
}

bool GraphicsModeShown() {
  const uint8_t mode = BiosVideoMode();
  return mode == 0x10 || mode == 0x12;
}

uint8_t PixelAt(int x, int y) {
  return VgaPixel(x, y);
}
