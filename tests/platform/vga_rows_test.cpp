// The record of changed rows, and the conversion that front ends build on
// it: a frame kept up to date by converting only the changed rows must
// equal a frame converted whole.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/bios.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "platform_fixture.h"

namespace {

using VgaRowsTest = PlatformTest;

void Gc(uint8_t index, uint8_t value) {
  PortOutW(GraphicsControllerPort, static_cast<uint16_t>(index | value << 8));
}

void SetMode(uint8_t mode) {
  Regs r;
  r.ax = mode;
  Int10(r);
}

bool Covered(const VgaBands& bands, int row) {
  for (int i = 0; i < bands.count; ++i) {
    if (row >= bands.band[i].first && row < bands.band[i].end) return true;
  }
  return false;
}

// One random drawing step: a processor write under random registers, a run
// of read-modify-writes (some across the window's end), or now and then a
// palette load.
void RandomStep(std::mt19937& random) {
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  Gc(0x00, static_cast<uint8_t>(pick(0, 15)));
  Gc(0x01, static_cast<uint8_t>(pick(0, 15)));
  Gc(0x03, static_cast<uint8_t>(pick(0, 3) << 3));
  Gc(0x05, static_cast<uint8_t>(pick(0, 3)));
  Gc(0x08, static_cast<uint8_t>(pick(1, 255)));
  const int kind = pick(0, 19);
  if (kind == 0) {
    for (uint16_t i = 0; i < 17; ++i) PokeB(ProgramDataSeg, i, static_cast<uint8_t>(pick(0, 63)));
    Regs r;
    r.ax = 0x1002;
    r.es = ProgramDataSeg;
    r.dx = 0;
    Int10(r);
    return;
  }
  if (kind < 10) {
    VgaRead(static_cast<uint16_t>(pick(0, 80 * 480 - 1)));
    VgaWrite(static_cast<uint16_t>(pick(0, 80 * 480 - 1)), static_cast<uint8_t>(pick(0, 255)));
    return;
  }
  const auto offset = static_cast<uint16_t>(kind == 19 ? pick(0xFF00, 0xFFFF) : pick(0, 80 * 470));
  VgaTouchRun(offset, static_cast<uint16_t>(pick(1, 900)), static_cast<uint8_t>(pick(0, 255)));
}

// After a few random steps, every row whose bytes or colours differ is in
// the bands since the last look, and a frame that converts only the bands
// stays equal to a whole conversion, in both pixel orders.
TEST_F(VgaRowsTest, FrameOfChangedRowsEqualsWholeConversion) {
  for (const PixelOrder order : {PixelOrder::Argb, PixelOrder::Rgba}) {
    SCOPED_TRACE(order == PixelOrder::Argb ? "ARGB" : "RGBA");
    ResetMachine();
    SetMode(0x12);
    std::mt19937 random(7);
    std::vector<uint32_t> kept(640 * 480), whole(640 * 480);
    VgaConvertFrame(kept.data(), 480, order);
    uint64_t seen = VgaBeginLook();
    int convertedRows = 0;
    for (int i = 0; i < 400; ++i) {
      const auto planes = Vga.planes;
      const auto palette = Vga.palette;
      const int steps = std::uniform_int_distribution<int>(1, 4)(random);
      for (int s = 0; s < steps; ++s) RandomStep(random);
      const VgaBands bands = VgaChangedBands(seen, 480);
      seen = VgaBeginLook();
      for (int row = 0; row < 480; ++row) {
        const bool changed = palette != Vga.palette ||
                             !std::equal(planes.begin() + row * 80, planes.begin() + row * 80 + 80,
                                         Vga.planes.begin() + row * 80);
        if (changed) {
          ASSERT_TRUE(Covered(bands, row)) << "step " << i << " row " << row;
        }
      }
      for (int b = 0; b < bands.count; ++b) {
        VgaConvertRows(kept.data(), bands.band[b].first, bands.band[b].end, order);
      }
      convertedRows += bands.Rows();
      VgaConvertFrame(whole.data(), 480, order);
      ASSERT_TRUE(kept == whole) << "after step " << i;
    }
    // Most steps touch a row or a few: far fewer rows converted than whole
    // frames would have been.
    EXPECT_LT(convertedRows, 400 * 480 / 4);
  }
}

// A look that nothing was written after has no bands; one written row is one
// band of one row; rows far apart are separate bands, and past the most
// bands the last one reaches to the last changed row.
TEST_F(VgaRowsTest, BandsFollowTheWrittenRows) {
  SetMode(0x12);
  uint64_t seen = VgaBeginLook();
  EXPECT_EQ(VgaChangedBands(seen, 480).count, 0);

  VgaRead(0);
  VgaWrite(100 * 80 + 5, 0xFF);
  VgaBands bands = VgaChangedBands(seen, 480);
  ASSERT_EQ(bands.count, 1);
  EXPECT_EQ(bands.band[0].first, 100);
  EXPECT_EQ(bands.band[0].end, 101);
  // Rows below the height asked for are not reported.
  EXPECT_EQ(VgaChangedBands(seen, 100).count, 0);

  seen = VgaBeginLook();
  for (int i = 0; i < VgaMaxBands + 4; ++i) VgaWrite(static_cast<uint16_t>(i * 20 * 80), 1);
  bands = VgaChangedBands(seen, 480);
  ASSERT_EQ(bands.count, VgaMaxBands);
  EXPECT_EQ(bands.band[0].first, 0);
  EXPECT_EQ(bands.band[0].end, 1);
  EXPECT_EQ(bands.band[VgaMaxBands - 1].end, (VgaMaxBands + 3) * 20 + 1);

  // A second look sees only what came after the first.
  const uint64_t other = VgaBeginLook();
  VgaWrite(7 * 80, 1);
  EXPECT_EQ(VgaChangedBands(other, 480).count, 1);
  EXPECT_EQ(VgaChangedBands(seen, 480).count, VgaMaxBands);
}

// Reset, mode set and palette load change every row.
TEST_F(VgaRowsTest, WholeScreenChangesMarkEveryRow) {
  struct Case {
    const char* name;
    void (*change)();
  };
  const Case cases[] = {
      {"mode set", [] { SetMode(0x12); }},
      {"mode set keeping memory", [] { SetMode(0x92); }},
      {"reset", [] { ResetMachine(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t seen = VgaBeginLook();
    c.change();
    const VgaBands bands = VgaChangedBands(seen, 480);
    ASSERT_EQ(bands.count, 1);
    EXPECT_EQ(bands.band[0].first, 0);
    EXPECT_EQ(bands.band[0].end, 480);
  }
}

// Every conversion path the processor has gives the portable path's pixels.
TEST_F(VgaRowsTest, EveryConversionPathGivesTheSamePixels) {
  SetMode(0x12);
  uint32_t seed = 5;
  for (auto& word : Vga.planes) {
    seed = seed * 1103515245u + 12345u;
    word = seed ^ (seed >> 13);
  }
  for (const PixelOrder order : {PixelOrder::Argb, PixelOrder::Rgba}) {
    SetVgaConversion(VgaConversion::Portable);
    std::vector<uint32_t> portable(640 * 480);
    VgaConvertFrame(portable.data(), 480, order);
    for (const VgaConversion path : {VgaConversion::Avx2, VgaConversion::Avx512}) {
      SetVgaConversion(path);
      if (VgaConversionInUse() != path) continue;  // the processor lacks it
      SCOPED_TRACE(static_cast<int>(path));
      std::vector<uint32_t> frame(640 * 480);
      VgaConvertFrame(frame.data(), 480, order);
      EXPECT_TRUE(frame == portable);
      // One row alone, with its neighbours left as they were.
      std::vector<uint32_t> part(640 * 480, 0);
      VgaConvertRows(part.data(), 3, 4, order);
      EXPECT_TRUE(
          std::equal(part.begin() + 3 * 640, part.begin() + 4 * 640, portable.begin() + 3 * 640));
      EXPECT_EQ(part[3 * 640 - 1], 0u);
      EXPECT_EQ(part[4 * 640], 0u);
    }
  }
  SetVgaConversion(VgaBestConversion());
}

}  // namespace
