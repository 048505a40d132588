// The adapter's registers and the frame conversion. The processor access
// itself is inline in vga.h.
#include "platform/vga.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the shadow and the plane words are laid out for a little-endian host");

VgaState Vga;
uint32_t VgaFrameSerial = 0;

namespace {

// A 4-bit register value (one bit per plane) spread into 0xFF per plane byte.
uint32_t PlaneBits(uint8_t v) {
  return vga_detail::ColorPlanes.planes[v & 0x0F];
}

void WriteGraphicsController(uint8_t index, uint8_t value) {
  if (index >= Vga.gc.size()) return;
  Vga.gc[index] = value;
  switch (index) {
    case 0x00:
      Vga.setReset32 = PlaneBits(value);
      break;
    case 0x01:
      Vga.enableSetReset32 = PlaneBits(value);
      break;
    case 0x02:
      Vga.colorCompare32 = PlaneBits(value);
      break;
    case 0x03:
      Vga.rotateCount = value & 0x07;
      Vga.function = (value >> 3) & 0x03;
      break;
    case 0x04:
      Vga.readMap = value & 0x03;
      break;
    case 0x05:
      Vga.writeMode = value & 0x03;
      Vga.readMode = (value >> 3) & 0x01;
      break;
    case 0x06:
      break;  // Miscellaneous: the memory map is fixed at A000h here.
    case 0x07:
      Vga.colorDontCare32 = PlaneBits(value);
      break;
    case 0x08:
      Vga.bitMask32 = uint32_t{value} * 0x01010101u;
      break;
  }
}

void WriteSequencer(uint8_t index, uint8_t value) {
  if (index >= Vga.seq.size()) return;
  Vga.seq[index] = value;
  switch (index) {
    case 0x02:
      Vga.mapMask32 = PlaneBits(value);
      break;
    default:
      break;  // Reset, clocking, character map and memory mode do not change drawing.
  }
}

}  // namespace

void PortOutW(uint16_t port, uint16_t value) {
  const auto index = static_cast<uint8_t>(value);
  const auto data = static_cast<uint8_t>(value >> 8);
  switch (port) {
    case GraphicsControllerPort:
      WriteGraphicsController(index, data);
      break;
    case SequencerPort:
      WriteSequencer(index, data);
      break;
    default:
      break;
  }
}

void VgaRestRegisters() {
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
  Vga.shadow.fill(0);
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
  if (x < 0 || x >= VgaBytesPerRow * 8 || y < 0) return 0;
  const std::size_t index = std::size_t(y) * (VgaBytesPerRow * 8) + std::size_t(x);
  if (index >= Vga.shadow.size()) return 0;
  return Vga.shadow[index];
}

void VgaConvertFrame(uint32_t* out, int height, PixelOrder order) {
  constexpr int width = VgaBytesPerRow * 8;
  constexpr int maxRows = int(VgaPlaneBytes * 8 / width);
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

  const uint8_t* src = Vga.shadow.data();
  const std::size_t count = std::size_t(width) * std::size_t(height);
  for (std::size_t i = 0; i < count; ++i) out[i] = colours[src[i] & 0x0F];
}
