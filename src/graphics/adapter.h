// How the graphics layer talks to the adapter: one 16-bit output per register
// (index in the low byte, value in the high byte) and processor reads and
// writes of the A000h window. Private to the graphics layer.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "platform/vga.h"

// Graphics Controller indices (port 3CEh).
constexpr uint8_t GcSetReset = 0x00;
constexpr uint8_t GcEnableSetReset = 0x01;
constexpr uint8_t GcFunction = 0x03;  // Data Rotate/Function Select
constexpr uint8_t GcReadMap = 0x04;
constexpr uint8_t GcMode = 0x05;
constexpr uint8_t GcDontCare = 0x07;
constexpr uint8_t GcBitMask = 0x08;

// Sequencer index (port 3C4h).
constexpr uint8_t SeqMapMask = 0x02;

inline void SetGc(uint8_t index, uint8_t value) {
  PortOutW(GraphicsControllerPort, static_cast<uint16_t>(index | (value << 8)));
}

inline void SetSeq(uint8_t index, uint8_t value) {
  PortOutW(SequencerPort, static_cast<uint16_t>(index | (value << 8)));
}

// The byte of the planes that segment:offset reaches. The result is a 16-bit
// offset into the 64 KiB window, and every later step from it is 16-bit too,
// so no coordinates can carry a read or write outside the four planes: an
// address past the end of the window wraps to its start.
inline uint16_t WindowOffset(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(((segment - VideoSeg) << 4) + offset);
}

// One read-modify-write of a window byte: the read loads the latches, and the
// write goes through the current write mode, function and masks.
inline void Touch(uint16_t at, uint8_t value) {
  (void)VgaRead(at);
  VgaWrite(at, value);
}
