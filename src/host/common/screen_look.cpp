/*
 * Takes a snapshot of what the screen shows, so that two snapshots can be compared, picture and
 * pointer separately, without comparing pixels.
 */
#include "host/common/screen_look.h"

#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/vga.h"

ScreenLook CurrentLook() {
  ScreenLook s;
  s.graphics = GraphicsModeShown();
  // Outside graphics mode the other fields keep their defaults, so two such snapshots compare
  // equal.
  if (!s.graphics) return s;
  s.height = ScreenHeight();
  s.serial = VgaFrameSerial;
  s.pointer = PointerShown();
  if (s.pointer) {
    s.pointerX = MouseX();
    s.pointerY = MouseY();
  }
  return s;
}

bool SamePicture(const ScreenLook& a, const ScreenLook& b) {
  return a.graphics == b.graphics && a.height == b.height && a.serial == b.serial;
}

bool SamePointer(const ScreenLook& a, const ScreenLook& b) {
  return a.pointer == b.pointer && a.pointerX == b.pointerX && a.pointerY == b.pointerY;
}
