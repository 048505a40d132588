#include "graphics/state.h"

#include "graphics/adapter.h"
#include "graphics/bounds.h"
#include "platform/bios.h"
#include "platform/memory.h"

int16_t GraphResult = GrOk;
int16_t MaxX = 639;
int16_t MaxY = 349;
uint16_t WriteMode = 0;

uint16_t DrawColor = 15;
uint16_t FillColor = 15;
uint16_t BytesPerRow = 80;
uint16_t PageOffset = 0;
uint8_t SavedVideoMode = 0xFF;
uint8_t SavedVideoPage = 0xFF;
bool GraphicsActive = false;

// Indices 0-5 and 7 show the dark colours, 6 shows brown rather than dark
// yellow, 8-15 the bright colours; the border stays black.
const std::array<uint8_t, 17> PaletteTable = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                              0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

namespace {

// The BIOS reads the palette from ES:DX, so the table is placed in the
// program's data segment in conventional memory before the call.
constexpr uint16_t PaletteTableOff = 0x0000;

constexpr uint8_t BiosMode640x350 = 0x10;
constexpr uint8_t BiosMode640x480 = 0x12;

void LoadPalette() {
  for (uint16_t i = 0; i < PaletteTable.size(); ++i) {
    PokeB(ProgramDataSeg, static_cast<uint16_t>(PaletteTableOff + i), PaletteTable[i]);
  }
  Regs r;
  r.ax = 0x1002;
  r.es = ProgramDataSeg;
  r.dx = PaletteTableOff;
  Int10(r);
}

void SetVideoMode(int16_t m) {
  MaxX = 639;
  MaxY = 349;
  uint8_t biosMode = BiosMode640x350;
  if (m != 1) {
    biosMode = BiosMode640x480;
    MaxY = 479;
  }
  // Bit 7 of AL stays clear, so the BIOS clears video memory to colour 0.
  Regs r;
  r.SetAh(0x00);
  r.SetAl(biosMode);
  Int10(r);
  LoadPalette();
}

}  // namespace

void SaveVideoMode() {
  Regs r;
  r.SetAh(0x0F);
  Int10(r);
  SavedVideoMode = r.al();
  SavedVideoPage = r.bh();
}

void InitGraphics(int16_t& driver, int16_t& mode, std::string_view /*path*/) {
  GraphResult = GrOk;
  // The driver is checked first, so a call with both wrong reports the driver.
  if (driver != 3 && driver != 9) {
    GraphResult = GrDriverRefused;
    return;
  }
  if (mode != 1 && mode != 2) {
    GraphResult = GrModeRefused;
    return;
  }
  SetVideoMode(mode);
  GraphicsActive = true;
}

void CloseGraphics() {
  if (!GraphicsActive) return;
  Regs r;
  r.SetAh(0x00);
  r.SetAl(SavedVideoMode);
  Int10(r);
  Regs page;
  page.SetAh(0x05);
  page.SetAl(SavedVideoPage);
  Int10(page);
  GraphicsActive = false;
  DrawingBounds = DrawingBoundsRect{};
}

void SetColor(uint16_t colour) {
  DrawColor = colour;
}

uint16_t GetColor() {
  return DrawColor;
}

void SetFillStyle(uint16_t /*pattern*/, uint16_t colour) {
  FillColor = colour;
}

void SetWriteMode(uint16_t mode) {
  WriteMode = mode;
}

void ResetGraphics() {
  GraphResult = GrOk;
  MaxX = 639;
  MaxY = 349;
  WriteMode = 0;
  DrawColor = 15;
  FillColor = 15;
  BytesPerRow = 80;
  PageOffset = 0;
  SavedVideoMode = 0xFF;
  SavedVideoPage = 0xFF;
  GraphicsActive = false;
  DrawingBounds = DrawingBoundsRect{};
}
