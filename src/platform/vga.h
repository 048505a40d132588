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
#pragma once

#include <array>
#include <cstdint>

constexpr uint16_t GraphicsControllerPort = 0x3CE;
constexpr uint16_t SequencerPort = 0x3C4;
constexpr int VgaPlaneBytes = 0x10000;
constexpr int VgaBytesPerRow = 80;

struct VgaState {
  std::array<uint32_t, VgaPlaneBytes> planes{};  // byte address -> four plane bytes
  std::array<uint8_t, VgaPlaneBytes * 8> shadow{};  // pixel (address*8 + 7-bit) -> colour
  uint32_t latch = 0;

  // Raw register values as last written.
  std::array<uint8_t, 9> gc{};   // Graphics Controller 00h..08h
  std::array<uint8_t, 5> seq{};  // Sequencer 00h..04h

  // Derived from the raw values when the register is written.
  uint32_t setReset32 = 0;        // each plane's Set/Reset bit spread over its byte
  uint32_t enableSetReset32 = 0;  // planes that take their data from Set/Reset
  uint32_t colorCompare32 = 0;
  uint32_t colorDontCare32 = 0;
  uint32_t bitMask32 = 0;         // Bit Mask replicated into all four planes
  uint32_t mapMask32 = 0;         // 0xFF in the bytes of the enabled planes
  uint8_t rotateCount = 0;
  uint8_t function = 0;           // 0 replace, 1 AND, 2 OR, 3 XOR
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

// One 16-bit output: index in the low byte, value in the high byte.
void PortOutW(uint16_t port, uint16_t value);

// Processor access to byte `offset` of the A000h window.
uint8_t VgaRead(uint16_t offset);
void VgaWrite(uint16_t offset, uint8_t value);

// Graphics Mode 00h, Enable Set/Reset 00h, function 00h, Bit Mask FFh,
// Colour Don't Care 0Fh, Map Mask 0Fh.
bool RegistersAtRest();

// 0xAARRGGBB of a 6-bit EGA colour: each gun from its 2/3 bit and its 1/3 bit.
uint32_t EgaColorToRgb(uint8_t ega);

// The colour index of screen pixel (x, y) in the current mode, from the shadow.
uint8_t VgaPixel(int x, int y);

// How a converted pixel is laid out in its uint32_t.
enum class PixelOrder : uint8_t {
  Argb,  // 0xAARRGGBB as a number (SDL's ARGB8888)
  Rgba,  // bytes R, G, B, A in memory (a canvas's ImageData on a little-endian host)
};

// Converts the top `height` rows (640 pixels each) of the shadow through the
// palette into `out` (640 * height pixels).
void VgaConvertFrame(uint32_t* out, int height, PixelOrder order);
