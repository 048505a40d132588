#include "host/sdl/picture.h"

#include <algorithm>

#include "host/sdl/pointer.h"
#include "host/sdl/viewport.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/vga.h"

Picture::Picture() : pixels(PictureWidth * PictureHeight), scratch(PictureWidth * PictureHeight) {}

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
  // The 640 x 480 mode is converted straight into the picture; the 640 x
  // 350 mode into the scratch frame, whose rows are then repeated.
  const int height = s.height;
  uint32_t* frame = height == PictureHeight ? picture.pixels.data() : picture.scratch.data();
  VgaConvertFrame(frame, height, PixelOrder::Argb);
  if (s.pointer) DrawPointer(frame, height, s.pointerX, s.pointerY);
  if (height == PictureHeight) return;
  for (int row = 0; row < PictureHeight; ++row) {
    const uint32_t* from = frame + ScreenRowOfPictureRow(row, height) * PictureWidth;
    std::copy(from, from + PictureWidth, picture.pixels.data() + row * PictureWidth);
  }
}
