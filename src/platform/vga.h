// The EGA/VGA adapter in its 16-colour planar modes.
//
// Four bit planes of 64 KiB sit behind the window at A000h. The four planes of
// one byte address are held in one uint32_t (plane p in bits 8p..8p+7), so a
// processor write is a few AND/OR operations over all planes at once. The
// latches are one uint32_t too. The Graphics Controller's Set/Reset, Enable
// Set/Reset, Colour Compare, Colour Don't Care, Bit Mask and the Sequencer's
// Map Mask are expanded to 32-bit masks whenever their register is written.
// A one-byte-per-pixel shadow (palette index) is kept up to date on every
// write so that front ends can convert a frame straight to RGBA.
//
// VgaRead and VgaWrite are the path every pixel of the toolkit takes, so they
// are defined here, inline, and cost a handful of operations each.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

constexpr uint16_t GraphicsControllerPort = 0x3CE;
constexpr uint16_t SequencerPort = 0x3C4;
constexpr int VgaPlaneBytes = 0x10000;
constexpr int VgaBytesPerRow = 80;

struct VgaState {
  std::array<uint32_t, VgaPlaneBytes> planes{};  // byte address -> four plane bytes
  alignas(
      8) std::array<uint8_t, VgaPlaneBytes * 8> shadow{};  // pixel (address*8 + 7-bit) -> colour
  uint32_t latch = 0;

  // Raw register values as last written.
  std::array<uint8_t, 9> gc{};   // Graphics Controller 00h..08h
  std::array<uint8_t, 5> seq{};  // Sequencer 00h..04h

  // Derived from the raw values when the register is written.
  uint32_t setReset32 = 0;        // each plane's Set/Reset bit spread over its byte
  uint32_t enableSetReset32 = 0;  // planes that take their data from Set/Reset
  uint32_t colorCompare32 = 0;
  uint32_t colorDontCare32 = 0;
  uint32_t bitMask32 = 0;  // Bit Mask replicated into all four planes
  uint32_t mapMask32 = 0;  // 0xFF in the bytes of the enabled planes
  uint8_t rotateCount = 0;
  uint8_t function = 0;  // 0 replace, 1 AND, 2 OR, 3 XOR
  uint8_t readMap = 0;
  uint8_t writeMode = 0;
  uint8_t readMode = 0;

  // Attribute controller palette registers 0..15 and the overscan register,
  // each a 6-bit EGA colour.
  std::array<uint8_t, 17> palette{};
};

extern VgaState Vga;

// Power-on state: planes zero, registers at rest (see RegistersAtRest).
void VgaReset();

// Registers at rest without touching the planes or the palette (a BIOS mode
// set does this).
void VgaRestRegisters();

// Clears all four planes and the shadow.
void VgaClearPlanes();

// One 16-bit output: index in the low byte, value in the high byte. Ports
// other than the Graphics Controller and the Sequencer are ignored.
void PortOutW(uint16_t port, uint16_t value);

// Graphics Mode 00h, Enable Set/Reset 00h, function 00h, Bit Mask FFh,
// Colour Don't Care 0Fh, Map Mask 0Fh.
bool RegistersAtRest();

// 0xAARRGGBB of a 6-bit EGA colour: each gun from its 2/3 bit and its 1/3 bit.
uint32_t EgaColorToRgb(uint8_t ega);

// The colour index of screen pixel (x, y) in the current mode, from the shadow.
// 0 for a pixel outside video memory.
uint8_t VgaPixel(int x, int y);

// How a converted pixel is laid out in its uint32_t.
enum class PixelOrder : uint8_t {
  Argb,  // 0xAARRGGBB as a number (SDL's ARGB8888)
  Rgba,  // bytes R, G, B, A in memory (a canvas's ImageData on a little-endian host)
};

// Converts the top `height` rows (640 pixels each) of the shadow through the
// palette into `out` (640 * height pixels).
void VgaConvertFrame(uint32_t* out, int height, PixelOrder order);

// Bumped on every processor write and palette load, so a front end can tell
// whether the frame changed since it last looked.
extern uint32_t VgaFrameSerial;

namespace vga_detail {

// Spreads the eight bits of a plane byte over eight shadow bytes (bit 7, the
// leftmost pixel, into the lowest address), each 0 or 1.
struct SpreadTable {
  std::array<uint64_t, 256> bits{};
  constexpr SpreadTable() {
    for (int v = 0; v < 256; ++v) {
      uint64_t s = 0;
      for (int i = 0; i < 8; ++i) {
        if (v & (0x80 >> i)) s |= uint64_t{1} << (8 * i);
      }
      bits[v] = s;
    }
  }
};
inline constexpr SpreadTable Spread{};

// Write mode 2: bit p of the value fills plane p's byte.
struct ColorTable {
  std::array<uint32_t, 16> planes{};
  constexpr ColorTable() {
    for (int c = 0; c < 16; ++c) {
      uint32_t v = 0;
      for (int p = 0; p < 4; ++p) {
        if (c & (1 << p)) v |= 0xFFu << (8 * p);
      }
      planes[c] = v;
    }
  }
};
inline constexpr ColorTable ColorPlanes{};

inline void UpdateShadow(uint16_t offset, uint32_t p) {
  const auto& t = Spread.bits;
  uint64_t pixels =
      t[p & 0xFF] | (t[(p >> 8) & 0xFF] << 1) | (t[(p >> 16) & 0xFF] << 2) | (t[p >> 24] << 3);
  // The shadow is stored in address order, and the table is built for a
  // little-endian store.
  std::memcpy(&Vga.shadow[std::size_t{offset} * 8], &pixels, sizeof pixels);
}

inline uint32_t Combine(uint32_t data, uint32_t latch, uint8_t function) {
  switch (function) {
    case 1:
      return data & latch;
    case 2:
      return data | latch;
    case 3:
      return data ^ latch;
    default:
      return data;
  }
}

inline uint8_t RotateRight(uint8_t v, uint8_t n) {
  return static_cast<uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

}  // namespace vga_detail

// Processor read of byte `offset` of the A000h window: loads the four latches
// and returns read mode 0's plane (Read Map Select) or read mode 1's colour
// compare (a bit set where the pixel matches in every plane that is cared for).
inline uint8_t VgaRead(uint16_t offset) {
  const uint32_t p = Vga.planes[offset];
  Vga.latch = p;
  if (Vga.readMode == 0) return static_cast<uint8_t>(p >> (8 * Vga.readMap));
  uint32_t differ = (p ^ Vga.colorCompare32) & Vga.colorDontCare32;
  differ |= differ >> 16;
  differ |= differ >> 8;
  return static_cast<uint8_t>(~differ);
}

// Processor write of byte `offset` of the A000h window, through the current
// write mode, function, Bit Mask and Map Mask.
inline void VgaWrite(uint16_t offset, uint8_t value) {
  using namespace vga_detail;
  const uint32_t latch = Vga.latch;
  uint32_t data;
  uint32_t mask = Vga.bitMask32;
  switch (Vga.writeMode) {
    case 0: {
      const uint32_t v = uint32_t{RotateRight(value, Vga.rotateCount)} * 0x01010101u;
      data = (v & ~Vga.enableSetReset32) | (Vga.setReset32 & Vga.enableSetReset32);
      data = Combine(data, latch, Vga.function);
      break;
    }
    case 1:
      data = latch;
      mask = 0xFFFFFFFFu;
      break;
    case 2:
      data = Combine(ColorPlanes.planes[value & 0x0F], latch, Vga.function);
      break;
    default:
      // Write mode 3: the rotated value, ANDed with the Bit Mask, selects
      // which pixels take the Set/Reset colour.
      mask &= uint32_t{RotateRight(value, Vga.rotateCount)} * 0x01010101u;
      data = Combine(Vga.setReset32, latch, Vga.function);
      break;
  }
  const uint32_t result = (data & mask) | (latch & ~mask);
  uint32_t& plane = Vga.planes[offset];
  plane = (plane & ~Vga.mapMask32) | (result & Vga.mapMask32);
  UpdateShadow(offset, plane);
  ++VgaFrameSerial;
}
