/*
 * Exercises the emulated video BIOS and the memory behind it. Requests go in through Int10 as
 * register values, and the results are read back from the returned registers, the BIOS data area,
 * the adapter's planes and single pixels. Modes, fonts, palette, display page and address decoding
 * are covered. Steps within a test build on each other, because the mode and video memory persist
 * between calls.
 */
#include "platform/bios.h"

#include "platform/memory.h"
#include "platform/vga.h"
#include "platform_fixture.h"

namespace {

using BiosTest = PlatformTest;

// The high byte of ax selects the function and the low byte is its argument: 0x0012 sets mode
// 0x12, 0x0F00 asks for the current mode.
Regs Call(uint16_t ax, uint16_t bx = 0) {
  Regs r;
  r.ax = ax;
  r.bx = bx;
  Int10(r);
  return r;
}

// Glyphs lie one after another, one byte a row, so character c starts at c * height. With height
// 14, 'A' (65) starts at byte 910.
bool GlyphBlank(FarPtr font, int height, uint8_t c) {
  for (int row = 0; row < height; ++row) {
    if (PeekB(font.segment, static_cast<uint16_t>(font.offset + c * height + row)) != 0) {
      return false;
    }
  }
  return true;
}

TEST_F(BiosTest, PowerOnIsTextModePageZero) {
  const Regs r = Call(0x0F00);
  EXPECT_EQ(r.al(), 0x03);
  EXPECT_EQ(r.ah(), 80);
  EXPECT_EQ(r.bh(), 0);
  EXPECT_FALSE(GraphicsModeShown());
  EXPECT_EQ(ScreenHeight(), 400);
}

TEST_F(BiosTest, ModeSetsFontHeightAndScreen) {
  const struct {
    uint8_t mode;
    uint16_t charHeight;
    int screenHeight;
    bool graphics;
  } cases[] = {{0x12, 16, 480, true}, {0x10, 14, 350, true}, {0x03, 16, 400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Call(c.mode);
    EXPECT_EQ(BiosVideoMode(), c.mode);
    EXPECT_EQ(Call(0x0F00).al(), c.mode);
    EXPECT_EQ(PeekW(BiosDataSeg, CharHeightOff), c.charHeight);
    EXPECT_EQ(ScreenWidth(), 640);
    EXPECT_EQ(ScreenHeight(), c.screenHeight);
    EXPECT_EQ(GraphicsModeShown(), c.graphics);
    EXPECT_TRUE(RegistersAtRest());

    // Vector 43h points at the mode's font: blank space, a drawn 'A' that
    // differs from 'B', within a table of 256 characters.
    const FarPtr font = GetDataVector(FontVector);
    // A vector takes four bytes, offset before segment, so 43h lies at 4 * 0x43 = 0x10C.
    EXPECT_EQ(PeekW(0, 0x10C), font.offset);
    EXPECT_EQ(PeekW(0, 0x10E), font.segment);
    EXPECT_TRUE(GlyphBlank(font, c.charHeight, ' '));
    EXPECT_TRUE(GlyphBlank(font, c.charHeight, 0));
    EXPECT_FALSE(GlyphBlank(font, c.charHeight, 'A'));
    EXPECT_FALSE(GlyphBlank(font, c.charHeight, 0xDB));  // the full block
    bool differs = false;
    for (int row = 0; row < c.charHeight; ++row) {
      differs |=
          PeekB(font.segment, static_cast<uint16_t>(font.offset + 'A' * c.charHeight + row)) !=
          PeekB(font.segment, static_cast<uint16_t>(font.offset + 'B' * c.charHeight + row));
    }
    EXPECT_TRUE(differs);
  }
}

TEST_F(BiosTest, ModeSetClearsVideoMemoryUnlessBitSevenIsSet) {
  Call(0x0012);
  Vga.latch = 0;
  VgaWrite(0, 0xFF);  // row 0, pixels 0..7, colour 15
  EXPECT_EQ(PixelAt(3, 0), 15);

  Call(0x0092);  // bit 7: keep memory
  EXPECT_EQ(PixelAt(3, 0), 15);
  // One element holds a byte for each of the four planes, so colour 15 across eight pixels sets
  // all 32 bits.
  EXPECT_EQ(Vga.planes[0], 0xFFFFFFFFu);

  Call(0x0010);
  EXPECT_EQ(PixelAt(3, 0), 0);
  EXPECT_EQ(Vga.planes[0], 0u);

  // Modes the adapter does not have change nothing.
  Call(0x0013);
  EXPECT_EQ(BiosVideoMode(), 0x10);
}

TEST_F(BiosTest, PaletteLoadsSeventeenSixBitRegistersFromEsDx) {
  for (uint16_t i = 0; i < 17; ++i) {
    // The two top bits are set on purpose: 0xC0 + i comes back as i only if the load keeps just
    // the low six bits.
    PokeB(ProgramDataSeg, static_cast<uint16_t>(0x40 + i), static_cast<uint8_t>(0xC0 + i));
  }
  PokeB(ProgramDataSeg, 0x40 + 17, 0x2A);  // beyond the table: not read
  Regs r;
  r.ax = 0x1002;
  r.es = ProgramDataSeg;
  r.dx = 0x40;
  Int10(r);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(Vga.palette[i], i) << i;
}

TEST_F(BiosTest, PageSelectIsReportedByGetMode) {
  Call(0x0501);
  EXPECT_EQ(BiosVideoPage(), 1);
  EXPECT_EQ(Call(0x0F00).bh(), 1);
  // Setting a mode also returns to page 0.
  Call(0x0012);
  EXPECT_EQ(BiosVideoPage(), 0);
}

TEST_F(BiosTest, MemoryRoutesTheWindowToTheAdapterAndProtectsTheRom) {
  Call(0x0012);
  // A000:0001 and 9FFF:0011 are the same byte of the window.
  Vga.planes[1] = 0x000000AA;
  EXPECT_EQ(PeekB(VideoSeg, 1), 0xAA);
  EXPECT_EQ(PeekB(0x9FFF, 0x11), 0xAA);
  PokeB(0x9FFF, 0x11, 0xFF);
  // The single byte written reaches all four planes.
  EXPECT_EQ(Vga.planes[1], 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(8, 0), 15);

  // Plain memory, little-endian words, 20-bit wrap.
  PokeW(0x2000, 0x0010, 0xBEEF);
  EXPECT_EQ(PeekB(0x2001, 0x0000), 0xEF);
  EXPECT_EQ(PeekB(0x2001, 0x0001), 0xBE);
  // 0xFFFF0 + 0x15 is 0x100005, which wraps to address 5.
  PokeB(0xFFFF, 0x0015, 0x5A);
  EXPECT_EQ(PeekB(0x0000, 0x0005), 0x5A);

  // The font ROM ignores writes.
  const FarPtr font = GetDataVector(FontVector);
  const uint8_t before = PeekB(font.segment, static_cast<uint16_t>(font.offset + 'A' * 16 + 5));
  // The inverted value differs from the stored one in every bit, so a write that got through would
  // show.
  PokeB(font.segment, static_cast<uint16_t>(font.offset + 'A' * 16 + 5),
        static_cast<uint8_t>(~before));
  EXPECT_EQ(PeekB(font.segment, static_cast<uint16_t>(font.offset + 'A' * 16 + 5)), before);
}

}  // namespace
