#include "host/sdl/picture.h"

#include <algorithm>

#include "host/sdl/pointer.h"
#include "host/sdl/viewport.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/vga.h"

Picture::Picture() : pixels(PictureWidth * PictureHeight) {}

int PictureRows(const Picture& picture) {
  return picture.shown.graphics ? picture.shown.height : PictureHeight;
}

bool PictureOutOfDate(const Picture& picture) {
  const ShownFrame& s = picture.shown;
  if (!s.valid) return true;
  if (GraphicsModeShown() != s.graphics || ScreenHeight() != s.height) return true;
  if (!s.graphics) return false;
  if (VgaFrameSerial != s.serial || PointerShown() != s.pointer) return true;
  return s.pointer && (MouseX() != s.pointerX || MouseY() != s.pointerY);
}

void ComposePicture(Picture& picture) {
  ShownFrame& s = picture.shown;
  s.valid = true;
  s.serial = VgaFrameSerial;
  s.graphics = GraphicsModeShown();
  s.height = ScreenHeight();
  s.pointer = s.graphics && PointerShown();
  s.pointerX = MouseX();
  s.pointerY = MouseY();
  if (!s.graphics) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFF000000u);
    return;
  }
  // The screen's rows as they are; the 640 x 350 mode is stretched to 4:3
  // when the picture is drawn (stretch.h).
  VgaConvertFrame(picture.pixels.data(), s.height, PixelOrder::Argb);
  if (s.pointer) DrawPointer(picture.pixels.data(), s.height, s.pointerX, s.pointerY);
}
