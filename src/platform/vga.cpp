// The adapter's resting state, the palette's colours and the record of
// changed rows. Register outputs and processor access are inline in vga.h.
#include "platform/vga.h"

#include <algorithm>
#include <bit>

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
  VgaMarkAllRows();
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

uint64_t VgaBeginLook() {
  return Vga.look++;
}

void VgaMarkAllRows() {
  Vga.rowLook.fill(Vga.look);
}

int VgaBands::Rows() const {
  int rows = 0;
  for (int i = 0; i < count; ++i) rows += band[i].end - band[i].first;
  return rows;
}

VgaBands VgaChangedBands(uint64_t seen, int height) {
  // Rows this close together are converted as one band: a band costs a
  // texture update or a canvas call of its own, a row only 640 pixels.
  constexpr int joinGap = 4;
  height = std::clamp(height, 0, VgaRows);
  VgaBands bands;
  for (int row = 0; row < height; ++row) {
    if (Vga.rowLook[row] <= seen) continue;
    if (bands.count > 0) {
      VgaBand& last = bands.band[bands.count - 1];
      if (row - last.end < joinGap || bands.count == VgaMaxBands) {
        last.end = row + 1;
        continue;
      }
    }
    bands.band[bands.count++] = {row, row + 1};
  }
  return bands;
}
