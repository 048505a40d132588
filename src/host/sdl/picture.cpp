#include "host/sdl/picture.h"

#include <algorithm>
#include <array>

#include "host/common/pointer_arrow.h"
#include "host/common/screen_look.h"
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
  return !s.valid || CurrentLook() != s.screen;
}

namespace {

using RowFlags = std::array<bool, PictureHeight>;

// Screen rows from..from + count - 1, clipped to the screen.
void FlagRows(RowFlags& rows, int from, int count, int height) {
  for (int r = std::max(from, 0); r < std::min(from + count, height); ++r) rows[r] = true;
}

// The flagged rows of a screen `height` rows tall as bands; past the most
// bands the last one reaches to the last flagged row.
VgaBands BandsOf(const RowFlags& rows, int height) {
  VgaBands bands;
  for (int r = 0; r < height; ++r) {
    if (!rows[r]) continue;
    if (bands.count > 0 && (bands.band[bands.count - 1].end == r || bands.count == VgaMaxBands)) {
      bands.band[bands.count - 1].end = r + 1;
      continue;
    }
    bands.band[bands.count++] = {r, r + 1};
  }
  return bands;
}

void Record(ShownFrame& s) {
  s.valid = true;
  s.screen = CurrentLook();
  s.look = VgaBeginLook();
  s.serial = VgaFrameSerial;
  s.graphics = GraphicsModeShown();
  s.height = ScreenHeight();
  s.pointer = s.screen.pointer;
  s.pointerX = MouseX();
  s.pointerY = MouseY();
}

// Converts the flagged screen rows and draws the pointer over them. The
// picture keeps the screen's own rows; the 640 x 350 mode is stretched to
// 4:3 when it is drawn (stretch.h).
void Compose(Picture& picture, const RowFlags& screenRows) {
  const ShownFrame& s = picture.shown;
  const int height = s.height;
  uint32_t* frame = picture.pixels.data();
  for (int r = 0; r < height;) {
    if (!screenRows[r]) {
      ++r;
      continue;
    }
    int end = r;
    while (end < height && screenRows[end]) ++end;
    VgaConvertRows(frame, r, end, PixelOrder::Argb);
    r = end;
  }
  // The arrow is drawn whole; where its rows were not converted again it
  // lands on its own pixels.
  if (s.pointer) DrawPointer(frame, height, s.pointerX, s.pointerY);
  picture.changed = BandsOf(screenRows, height);
}

}  // namespace

void ComposeWholePicture(Picture& picture) {
  Record(picture.shown);
  if (!picture.shown.graphics) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFF000000u);
    picture.changed = VgaBands{};
    picture.changed.band[0] = {0, PictureHeight};
    picture.changed.count = 1;
    return;
  }
  RowFlags all;
  all.fill(true);
  Compose(picture, all);
}

void ComposePicture(Picture& picture) {
  const ShownFrame before = picture.shown;
  const bool sameMode =
      before.valid && before.graphics == GraphicsModeShown() && before.height == ScreenHeight();
  if (!sameMode || !before.graphics) {
    ComposeWholePicture(picture);
    return;
  }
  const VgaBands written = VgaChangedBands(before.look, before.height);
  Record(picture.shown);
  const ShownFrame& now = picture.shown;
  RowFlags rows{};
  for (int i = 0; i < written.count; ++i) {
    FlagRows(rows, written.band[i].first, written.band[i].end - written.band[i].first, now.height);
  }
  const bool pointerMoved = before.pointer != now.pointer || before.pointerX != now.pointerX ||
                            before.pointerY != now.pointerY;
  if (pointerMoved) {
    // The rows the arrow left and the rows it now covers.
    if (before.pointer) FlagRows(rows, before.pointerY, PointerHeight, now.height);
    if (now.pointer) FlagRows(rows, now.pointerY, PointerHeight, now.height);
  }
  Compose(picture, rows);
}
