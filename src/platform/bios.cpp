// Interrupt 10h: the video services the toolkit uses.
#include "platform/bios.h"

#include <array>

#include "platform/memory.h"
#include "platform/vga.h"

namespace {

// Set together with the copies in the BIOS data area; function 0Fh and the accessors answer from
// these variables, not from memory.
uint8_t VideoMode = 0x03;
uint8_t VideoPage = 0;

// The palette a mode set loads: the sixteen standard colours, brown at 6,
// overscan black.
constexpr std::array<uint8_t, 17> DefaultPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                    0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                    0x3C, 0x3D, 0x3E, 0x3F, 0x00};

bool ModeSupported(uint8_t mode) {
  return mode == 0x03 || mode == 0x10 || mode == 0x12;
}

void SetMode(uint8_t al) {
  // Bit 7 is a flag, not part of the mode: AL = 92h sets mode 12h and leaves the planes uncleared.
  const uint8_t mode = al & 0x7F;
  if (!ModeSupported(mode)) return;
  if ((al & 0x80) == 0) VgaClearPlanes();
  VgaRestRegisters();
  Vga.palette = DefaultPalette;
  ++VgaFrameSerial;
  VgaMarkAllRows();

  VideoMode = mode;
  VideoPage = 0;
  PokeB(BiosDataSeg, VideoModeOff, mode);
  PokeW(BiosDataSeg, ColumnsOff, 80);
  PokeB(BiosDataSeg, ActivePageOff, 0);

  // The 640 x 350 mode uses the 8 x 14 font; the others the 8 x 16.
  const bool short_font = mode == 0x10;
  PokeW(BiosDataSeg, CharHeightOff, short_font ? 14 : 16);
  SetDataVector(FontVector, FarPtr{short_font ? Font8x14Off : Font8x16Off, VideoRomSeg});
}

void SetPalette(const Regs& r) {
  for (uint16_t i = 0; i < Vga.palette.size(); ++i) {
    // The offset wraps at 16 bits within the segment, and only the low six bits of a colour are
    // kept: FFh is stored as 3Fh.
    Vga.palette[i] = PeekB(r.es, static_cast<uint16_t>(r.dx + i)) & 0x3F;
  }
  // New colours alter the look of rows whose pixels nobody wrote, so every row is marked as
  // changed.
  ++VgaFrameSerial;
  VgaMarkAllRows();
}

}  // namespace

void Int10(Regs& r) {
  switch (r.ah()) {
    case 0x00:
      SetMode(r.al());
      break;
    case 0x05:
      VideoPage = r.al();
      PokeB(BiosDataSeg, ActivePageOff, VideoPage);
      break;
    case 0x0F:
      r.SetAl(VideoMode);
      r.SetAh(80);
      r.SetBh(VideoPage);
      break;
    case 0x10:
      if (r.al() == 0x02) SetPalette(r);
      break;
    default:
      break;
  }
}

uint8_t BiosVideoMode() {
  return VideoMode;
}
uint8_t BiosVideoPage() {
  return VideoPage;
}

void ResetBios() {
  Regs r;
  // AH = 00h and AL = 03h with bit 7 clear, so the planes are cleared too.
  r.ax = 0x0003;
  Int10(r);
}
