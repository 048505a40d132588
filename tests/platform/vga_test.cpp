/*
 * Checks the adapter model from both sides: the processor's reads and writes through the latches
 * and registers, and the pixels and converted frames that come out of the same plane words. Tests
 * either put plane words straight into Vga, past the write logic, or write through VgaRead and
 * VgaWrite, then compare with values worked out by hand or by a second route. A write depends on
 * the latches, so VgaRead comes before VgaWrite. Registers and memory are shared state, which is
 * why table-driven tests reset the machine before each case.
 */
#include "platform/vga.h"

#include <cstring>
#include <vector>

#include "platform/bios.h"
#include "platform_fixture.h"
#include "registers.h"

namespace {

using VgaTest = PlatformTest;

// The colour of each of the eight pixels of a byte address, from the planes.
uint8_t ColourFromPlanes(uint32_t planes, int bit) {
  uint8_t c = 0;
  // Gathers one bit from each plane, plane p giving bit p of the colour. For planes 00808000h and
  // bit 7, planes 1 and 2 hold a 1, so c becomes 2 | 4 = 6.
  for (int p = 0; p < 4; ++p) c |= ((planes >> (8 * p + bit)) & 1) << p;
  return c;
}

// Plane words: plane p in bits 8p..8p+7. The latches are loaded from 0200h,
// the write goes to 0100h, which starts as `before`.
struct WriteCase {
  const char* what;
  std::vector<Reg> regs;
  // Latch and target can differ, so a case can show which of the two fills the bits that the write
  // leaves out.
  uint32_t latch, before;
  uint8_t value;
  uint32_t after;
};

TEST_F(VgaTest, ProcessorWritesFollowWriteModeFunctionAndMasks) {
  // The second case by hand: mask 0Fh takes the low nibble Ah from the value 5Ah and the high
  // nibble from the latch. Planes 2 and 3 have latch FFh and become FAh, planes 0 and 1 have latch
  // 00h and become 0Ah.
  const std::vector<WriteCase> cases = {
      {"mode 0 replace", {}, 0x12345678, 0x12345678, 0xA5, 0xA5A5A5A5},
      {"bit mask keeps the latch, not the target",
       {G(8, 0x0F)},
       0xFFFF0000,
       0x00000000,
       0x5A,
       0xFAFA0A0A},
      {"map mask planes 0 and 2", {S(2, 0x05)}, 0x00000000, 0x11223344, 0xFF, 0x11FF33FF},
      {"set/reset on all planes ignores the value",
       {G(0, 0x0A), G(1, 0x0F)},
       0,
       0,
       0x00,
       0xFF00FF00},
      {"set/reset enabled on planes 0, 1", {G(0, 0x0F), G(1, 0x03)}, 0, 0, 0x3C, 0x3C3CFFFF},
      {"AND", {G(3, 0x08)}, 0xF0F0F0F0, 0, 0x3C, 0x30303030},
      {"OR", {G(3, 0x10)}, 0x0F0F0F0F, 0, 0x30, 0x3F3F3F3F},
      {"XOR colour 7 over 15 in bit 7",
       {G(0, 7), G(1, 0x0F), G(3, 0x18), G(8, 0x80)},
       0xFFFFFFFF,
       0,
       0x00,
       0xFF7F7F7F},
      {"rotate right by 3", {G(3, 0x03)}, 0, 0, 0x01, 0x20202020},
      {"rotate then XOR", {G(3, 0x19)}, 0x000000FF, 0, 0x03, 0x81818100 | 0x7E},
      {"mode 1 copies the latches", {G(5, 0x01), G(8, 0x00)}, 0xDEADBEEF, 0, 0x00, 0xDEADBEEF},
      {"mode 1 under the map mask",
       {G(5, 0x01), S(2, 0x0C)},
       0xDEADBEEF,
       0x11223344,
       0x00,
       0xDEAD3344},
      {"mode 2 colour 5 in bit mask F0", {G(5, 0x02), G(8, 0xF0)}, 0, 0, 0x05, 0x00F000F0},
      {"mode 2 ignores the high nibble", {G(5, 0x02)}, 0, 0, 0xF1, 0x000000FF},
      {"mode 2 XOR", {G(5, 0x02), G(3, 0x18)}, 0x0F0F0F0F, 0, 0x0F, 0xF0F0F0F0},
      {"mode 2 AND under map mask 0E",
       {G(5, 0x02), G(3, 0x08), S(2, 0x0E)},
       0xFFFFFFFF,
       0,
       0x03,
       0x0000FF00},
      {"mode 3 value selects set/reset pixels",
       {G(5, 0x03), G(0, 0x09), G(8, 0x3C)},
       0,
       0,
       0xF0,
       0x30000030},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMachine();
    Vga.planes[0x200] = c.latch;
    Vga.planes[0x100] = c.before;
    // One read fills the latches of all four planes. It is done at 200h because reading the target
    // would latch `before` instead.
    VgaRead(0x200);
    Program(c.regs);
    VgaWrite(0x100, c.value);
    EXPECT_EQ(Vga.planes[0x100], c.after) << std::hex << Vga.planes[0x100];
  }
}

struct ReadCase {
  const char* what;
  std::vector<Reg> regs;
  uint32_t planes;
  // In read mode 1 a bit is 1 where the pixel matches the compare colour in the planes cared for.
  // Colour 5 over F0h, 30h, FFh, 00h gives F0 & ~30 & FF & ~00 = C0h; with only plane 0 cared for,
  // F0h is left.
  uint8_t result;
};

TEST_F(VgaTest, ProcessorReadsLoadTheLatchesAndFollowReadMode) {
  // Pixels of 0x00FF30F0: plane 0 F0h, plane 1 30h, plane 2 FFh, plane 3 00h.
  const std::vector<ReadCase> cases = {
      {"mode 0 plane 0", {}, 0x44332211, 0x11},
      {"mode 0 plane 2", {G(4, 2)}, 0x44332211, 0x33},
      {"mode 0 plane 3", {G(4, 3)}, 0x44332211, 0x44},
      {"mode 1 colour 5", {G(5, 0x08), G(2, 0x05)}, 0x00FF30F0, 0xC0},
      {"mode 1 colour 5, only plane 0 cared for",
       {G(5, 0x08), G(2, 0x05), G(7, 0x01)},
       0x00FF30F0,
       0xF0},
      {"mode 1 colour 0", {G(5, 0x08), G(2, 0x00)}, 0x00FF30F0, 0x00},
      {"mode 1 colour 4", {G(5, 0x08), G(2, 0x04)}, 0x00FF30F0, 0x0F},
      {"mode 1 caring for no plane", {G(5, 0x08), G(7, 0x00)}, 0x12345678, 0xFF},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMachine();
    Vga.planes[0x1234] = c.planes;
    Program(c.regs);
    EXPECT_EQ(VgaRead(0x1234), c.result);
    // The latches take the whole word in both read modes, whatever single byte the read returned.
    EXPECT_EQ(Vga.latch, c.planes);
  }
}

TEST_F(VgaTest, PixelsAndConvertedFrameShowThePlanesAfterMixedWrites) {
  Regs mode;
  mode.ax = 0x0012;  // loads sixteen distinct colours
  Int10(mode);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of this generator repeat after very few steps, so they are dropped before the
    // callers mask the value.
    return seed >> 8;
  };
  for (int i = 0; i < 20000; ++i) {
    Gc(0, next() & 0x0F);
    Gc(1, next() & 0x0F);
    Gc(3, next() & 0x1F);
    Gc(5, next() & 0x03);
    Gc(8, next() & 0xFF);
    Seq(2, next() & 0x0F);
    // Below 38400, so it fits 16 bits and stays within the 480 rows compared afterwards.
    const auto offset = static_cast<uint16_t>(next() % (480 * 80));
    VgaRead(offset);
    VgaWrite(offset, static_cast<uint8_t>(next()));
  }
  std::vector<uint32_t> frame(640 * 480);
  VgaConvertFrame(frame.data(), 480, PixelOrder::Argb);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t colour = ColourFromPlanes(Vga.planes[y * 80 + x / 8], 7 - x % 8);
      ASSERT_EQ(VgaPixel(x, y), colour) << x << "," << y;
      ASSERT_EQ(frame[y * 640 + x], EgaColorToRgb(Vga.palette[colour])) << x << "," << y;
    }
  }
}

TEST_F(VgaTest, TouchRunEqualsReadModifyWritesOneByOne) {
  const std::vector<std::vector<Reg>> states = {
      {},
      {G(0, 0x0C), G(1, 0x0F), G(3, 0x18), G(8, 0x3C)},
      {G(0, 0x05), G(1, 0x06), G(3, 0x0B), S(2, 0x0B)},
      {G(3, 0x10), G(8, 0xF0)},
      {G(5, 0x01), S(2, 0x07)},
      {G(5, 0x02), G(3, 0x18), G(8, 0x81)},
      {G(5, 0x03), G(0, 0x06), G(3, 0x02)},
  };
  // A run in the middle of the window and one that wraps past its end.
  const struct { uint16_t offset, count; } runs[] = {{100, 79}, {0xFFF0, 40}, {5, 0}};
  uint32_t seed = 99;
  for (const auto& regs : states) {
    for (const auto& run : runs) {
      ResetMachine();
      for (auto& word : Vga.planes) {
        seed = seed * 1103515245u + 12345u;
        word = seed;
      }
      const auto planes = Vga.planes;
      Program(regs);
      for (uint16_t k = 0; k < run.count; ++k) {
        // The cast wraps the address: the run of 40 from FFF0h touches 16 bytes up to FFFFh and
        // then 24 from 0. A run of 0 touches nothing.
        VgaRead(static_cast<uint16_t>(run.offset + k));
        VgaWrite(static_cast<uint16_t>(run.offset + k), 0x5A);
      }
      const auto oneByOne = Vga.planes;
      const uint32_t latch = Vga.latch;

      // Only memory and latches are put back; the registers stay as programmed, so both ways run
      // under the same state.
      Vga.planes = planes;
      Vga.latch = latch;
      VgaTouchRun(run.offset, run.count, 0x5A);
      EXPECT_TRUE(Vga.planes == oneByOne) << run.offset << " " << int(Vga.gc[5]);
      EXPECT_EQ(Vga.latch, latch);
    }
  }
}

TEST_F(VgaTest, PixelsAddressBytesLeftmostBitFirst) {
  // Pixel (25, 2) is bit 6 of byte 2 * 80 + 3.
  Gc(5, 0x02);
  Gc(8, 0x40);
  VgaRead(2 * 80 + 3);
  VgaWrite(2 * 80 + 3, 9);
  // Mode 2 spreads the low four bits of the value over the planes: 9 sets planes 0 and 3, and the
  // mask lets through bit 6 alone.
  EXPECT_EQ(Vga.planes[2 * 80 + 3], 0x40000040u);
  EXPECT_EQ(VgaPixel(25, 2), 9);
  EXPECT_EQ(VgaPixel(24, 2), 0);
  EXPECT_EQ(VgaPixel(26, 2), 0);
  // Outside video memory there is nothing to see, and nothing breaks.
  EXPECT_EQ(VgaPixel(-1, 0), 0);
  // By address alone column 640 would be byte 80, the first byte of row 1.
  EXPECT_EQ(VgaPixel(640, 0), 0);
  EXPECT_EQ(VgaPixel(0, 100000), 0);
}

TEST_F(VgaTest, RegistersAtRestOnlyInTheRestingState) {
  EXPECT_TRUE(RegistersAtRest());
  const std::vector<Reg> disturb = {G(5, 0x02), G(1, 0x0F), G(3, 0x18),
                                    G(8, 0x7F), G(7, 0x00), S(2, 0x01)};
  for (const Reg& r : disturb) {
    Program({r});
    EXPECT_FALSE(RegistersAtRest()) << int(r.index);
    // Resting between the cases leaves one register disturbed at a time, so each is shown to count
    // by itself.
    VgaRestRegisters();
    EXPECT_TRUE(RegistersAtRest());
  }
  // Unknown ports and indices change nothing.
  PortOutW(0x3D4, 0x0008);
  Gc(0x20, 0x00);
  Seq(0x20, 0x00);
  // At the graphics controller's port the word 0008h would have set the bit mask to 0.
  EXPECT_TRUE(RegistersAtRest());
}

TEST_F(VgaTest, EgaColoursToRgb) {
  const struct {
    uint8_t ega;
    uint32_t argb;
  } cases[] = {
      {0x00, 0xFF000000}, {0x01, 0xFF0000AA}, {0x02, 0xFF00AA00}, {0x04, 0xFFAA0000},
      {0x07, 0xFFAAAAAA}, {0x14, 0xFFAA5500}, {0x38, 0xFF555555}, {0x3C, 0xFFFF5555},
      {0x3F, 0xFFFFFFFF}, {0x08, 0xFF000055}, {0x10, 0xFF005500}, {0x20, 0xFF550000},
  };
  // Bits 0 to 2 add AAh to blue, green and red, bits 3 to 5 add 55h in the same order. 14h is red
  // AAh plus green 55h, which makes brown.
  for (const auto& c : cases) EXPECT_EQ(EgaColorToRgb(c.ega), c.argb) << int(c.ega);
}

TEST_F(VgaTest, FrameConversionGoesThroughThePalette) {
  Regs r;
  r.ax = 0x0012;
  Int10(r);
  Vga.planes[0] = 0x00808000u;         // pixel (0, 0): planes 1 and 2, colour 6 (brown)
  Vga.planes[79] = 0x01010101u;        // pixel (639, 0): colour 15
  Vga.planes[479 * 80] = 0x80000080u;  // pixel (0, 479): colour 9
  // The filler is no palette colour, so a pixel left unconverted would show.
  std::vector<uint32_t> frame(640 * 480, 0x12345678);
  VgaConvertFrame(frame.data(), 480, PixelOrder::Argb);
  EXPECT_EQ(frame[0], 0xFFAA5500u);
  EXPECT_EQ(frame[1], 0xFF000000u);
  EXPECT_EQ(frame[639], 0xFFFFFFFFu);
  EXPECT_EQ(frame[640 * 479], 0xFF5555FFu);

  VgaConvertFrame(frame.data(), 480, PixelOrder::Rgba);
  uint8_t bytes[4];
  // Copying to bytes checks the order in memory, red first, whatever the byte order of the host.
  std::memcpy(bytes, &frame[0], 4);
  EXPECT_EQ(bytes[0], 0xAA);
  EXPECT_EQ(bytes[1], 0x55);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0xFF);

  // Only the rows asked for are written.
  std::vector<uint32_t> part(640 * 2 + 1, 7);
  // The one element past the two rows stands guard against writing too far.
  VgaConvertFrame(part.data(), 2, PixelOrder::Argb);
  EXPECT_EQ(part[640 * 2], 7u);
}

}  // namespace
