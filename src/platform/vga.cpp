// The adapter's resting state, the palette's colours and the frame
// conversion. Register outputs and processor access are inline in vga.h.
#include "platform/vga.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the plane words and the converted pixels are laid out for a little-endian host");

VgaState Vga;
uint32_t VgaFrameSerial = 0;

void VgaRestRegisters() {
  using vga_detail::WriteGraphicsController;
  using vga_detail::WriteSequencer;
  for (uint8_t i = 0; i < Vga.gc.size(); ++i) WriteGraphicsController(i, 0);
  WriteGraphicsController(0x07, 0x0F);
  WriteGraphicsController(0x08, 0xFF);
  // Sequencer at rest for the planar modes: memory mode 06h (no odd/even, more
  // than 64 KiB) and all four planes enabled.
  WriteSequencer(0x00, 0x03);
  WriteSequencer(0x01, 0x01);
  WriteSequencer(0x02, 0x0F);
  WriteSequencer(0x03, 0x00);
  WriteSequencer(0x04, 0x06);
  Vga.latch = 0;
}

void VgaClearPlanes() {
  Vga.planes.fill(0);
  ++VgaFrameSerial;
}

void VgaReset() {
  VgaClearPlanes();
  VgaRestRegisters();
  Vga.palette.fill(0);
  VgaFrameSerial = 0;
}

bool RegistersAtRest() {
  return Vga.gc[0x05] == 0x00 && Vga.gc[0x01] == 0x00 && Vga.gc[0x03] == 0x00 &&
         Vga.gc[0x08] == 0xFF && Vga.gc[0x07] == 0x0F && Vga.seq[0x02] == 0x0F;
}

uint32_t EgaColorToRgb(uint8_t ega) {
  // Bits 0-2 are blue, green and red at two thirds, bits 3-5 the same guns at
  // one third.
  auto gun = [ega](int twoThirdsBit, int oneThirdBit) -> uint32_t {
    return ((ega >> twoThirdsBit) & 1) * 0xAAu + ((ega >> oneThirdBit) & 1) * 0x55u;
  };
  return 0xFF000000u | (gun(2, 5) << 16) | (gun(1, 4) << 8) | gun(0, 3);
}

uint8_t VgaPixel(int x, int y) {
  constexpr int width = VgaBytesPerRow * 8;
  if (x < 0 || x >= width || y < 0 || y >= VgaPlaneBytes / VgaBytesPerRow) return 0;
  const uint32_t planes = Vga.planes[std::size_t(y) * VgaBytesPerRow + std::size_t(x) / 8];
  const int bit = 7 - x % 8;
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((planes >> (8 * p + bit)) & 1) << p;
  return colour;
}

namespace {

// Rearranges a plane word (plane p in byte p, pixel 7 - b in bit b) so that
// byte j holds the two pixels of bits 2j + 1 and 2j: bits 2p and 2p + 1 of
// byte j come from plane p. It is the transpose of a 4 x 4 matrix of 2-bit
// elements, done as two exchanges of off-diagonal blocks.
uint32_t PairsFromPlanes(uint32_t x) {
  uint32_t t = (x ^ (x >> 12)) & 0x0000F0F0u;
  x ^= t ^ (t << 12);
  t = (x ^ (x >> 6)) & 0x00CC00CCu;
  x ^= t ^ (t << 6);
  return x;
}

// The two colour indices of a pixel pair as PairsFromPlanes lays it out.
constexpr uint8_t LeftColour(uint8_t pair) {
  return uint8_t(((pair >> 1) & 1) | ((pair >> 2) & 2) | ((pair >> 3) & 4) | ((pair >> 4) & 8));
}
constexpr uint8_t RightColour(uint8_t pair) {
  return uint8_t((pair & 1) | ((pair >> 1) & 2) | ((pair >> 2) & 4) | ((pair >> 3) & 8));
}

}  // namespace

void VgaConvertFrame(uint32_t* out, int height, PixelOrder order) {
  constexpr int maxRows = VgaPlaneBytes / VgaBytesPerRow;
  height = std::clamp(height, 0, maxRows);

  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const uint32_t argb = EgaColorToRgb(Vga.palette[i]);
    if (order == PixelOrder::Argb) {
      colours[i] = argb;
    } else {
      // Bytes R, G, B, A in memory on a little-endian host.
      const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      colours[i] = 0xFF000000u | (b << 16) | (g << 8) | r;
    }
  }
  // Both pixels of every pair value, left one first in memory.
  std::array<uint64_t, 256> pairs{};
  for (int v = 0; v < 256; ++v) {
    pairs[v] = colours[LeftColour(uint8_t(v))] | uint64_t{colours[RightColour(uint8_t(v))]} << 32;
  }

  const std::size_t bytes = std::size_t(height) * VgaBytesPerRow;
  for (std::size_t a = 0; a < bytes; ++a) {
    const uint32_t x = PairsFromPlanes(Vga.planes[a]);
    // Byte 3 holds the leftmost pair (bits 7 and 6), byte 0 the rightmost.
    const uint64_t quad[4] = {pairs[x >> 24], pairs[(x >> 16) & 0xFF], pairs[(x >> 8) & 0xFF],
                              pairs[x & 0xFF]};
    std::memcpy(out + a * 8, quad, sizeof quad);
  }
}
