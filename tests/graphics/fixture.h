// A machine fresh from power-on with the graphics layer initialised, plus
// helpers that set and read the screen without going through the layer.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "platform/vga.h"

// Graphics modes as InitGraphics numbers them.
constexpr int16_t Mode640x350 = 1;
constexpr int16_t Mode640x480 = 2;

inline void StartGraphics(int16_t mode = Mode640x480) {
  ResetMachine();
  ResetGraphics();
  SaveVideoMode();
  int16_t driver = 9;
  InitGraphics(driver, mode, "");
  ASSERT_EQ(GraphResult, 0);
}

// Writes bytes straight into the planes through the adapter at rest (write
// mode 0, no Set/Reset), one plane at a time, so each pixel gets an unrelated
// colour. The generator is fixed, so every run sees the same screen.
inline void FillScreenWithNoise(uint32_t seed = 12345) {
  uint32_t state = seed;
  for (int plane = 0; plane < 4; ++plane) {
    PortOutW(SequencerPort, static_cast<uint16_t>(0x02 | ((1 << plane) << 8)));
    for (uint32_t off = 0; off < 80u * 480; ++off) {
      state = state * 1664525u + 1013904223u;
      VgaWrite(static_cast<uint16_t>(off), static_cast<uint8_t>(state >> 24));
    }
  }
  PortOutW(SequencerPort, 0x0F02);
}

// Sets one pixel to a colour through the planes, bypassing the layer.
inline void PokePixel(int x, int y, uint8_t colour) {
  const auto off = static_cast<uint16_t>(y * 80 + x / 8);
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  uint32_t planes = Vga.planes[off];
  for (int p = 0; p < 4; ++p) {
    const uint32_t b = uint32_t{bit} << (8 * p);
    planes = (colour >> p) & 1 ? planes | b : planes & ~b;
  }
  for (int p = 0; p < 4; ++p) {
    PortOutW(SequencerPort, static_cast<uint16_t>(0x02 | ((1 << p) << 8)));
    VgaWrite(off, static_cast<uint8_t>(planes >> (8 * p)));
  }
  PortOutW(SequencerPort, 0x0F02);
}

// The four planes as they stand: equal snapshots mean equal screens, and
// equal memory beyond the visible rows too.
using PlaneSnapshot = std::vector<uint32_t>;
inline PlaneSnapshot SnapshotPlanes() {
  return PlaneSnapshot(Vga.planes.begin(), Vga.planes.end());
}

// Pixels that differ between a snapshot and the screen now.
inline int ChangedPixels(const PlaneSnapshot& before) {
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    uint32_t d = before[i] ^ Vga.planes[i];
    d = (d | d >> 8 | d >> 16 | d >> 24) & 0xFF;
    changed += __builtin_popcount(d);
  }
  return changed;
}

// Colour of a pixel in a snapshot.
inline uint8_t SnapshotPixel(const PlaneSnapshot& s, int x, int y) {
  const uint32_t planes = s[static_cast<std::size_t>(y * 80 + x / 8)];
  const int bit = 7 - x % 8;
  uint8_t c = 0;
  for (int p = 0; p < 4; ++p) c |= static_cast<uint8_t>(((planes >> (8 * p + bit)) & 1) << p);
  return c;
}

// Names the two modes in parameterised test names.
inline std::string ModeName(const testing::TestParamInfo<int16_t>& mode) {
  return mode.param == Mode640x350 ? "640x350" : "640x480";
}
