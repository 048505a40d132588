#include "mouse/mouse.h"

#include "platform/bios.h"
#include "platform/mousedrv.h"

bool MousePresent = false;

namespace {

// Calls the driver with one function number and hands back what it left.
Regs CallDriver(uint16_t function) {
  Regs r;
  r.ax = function;
  Int33(r);
  return r;
}

}  // namespace

void MouseInit() {
  MousePresent = MouseReset() == 0xFFFF;
}

uint16_t MouseReset() {
  return CallDriver(0x0000).ax;
}

void MouseShow() {
  CallDriver(0x0001);
}

void MouseHide() {
  CallDriver(0x0002);
}

uint16_t MouseState(uint16_t& x, uint16_t& y) {
  const Regs r = CallDriver(0x0003);
  // The toolkit sees the driver's position plus one in each axis.
  x = static_cast<uint16_t>(r.cx + 1);
  y = static_cast<uint16_t>(r.dx + 1);
  return r.bx;
}

void ResetMouseLayer() {
  MousePresent = false;
}
