// Batches of processor reads and writes of the A000h window, each exactly
// what its sequence of VgaRead and VgaWrite calls would do: the same planes,
// latches, registers and rows noted as written. The graphics layer's lines,
// bars, characters and images are made of such sequences, and doing one in
// a loop of its own saves the register decoding and the switches that every
// single access pays. VgaFrameSerial moves once per batch rather than once
// per byte; it still moves whenever anything is written.
//
// Offsets are 16-bit: a batch that runs past the end of the window goes on
// at its start, as the single accesses do. The batches take their bytes in
// order, so one that reaches a byte twice sees its own earlier write.
#pragma once

#include <cstdint>

#include "platform/vga.h"

namespace vga_detail {

inline void MarkRow(uint16_t offset) {
  Vga.rowLook[offset / VgaBytesPerRow] = Vga.look;
}

}  // namespace vga_detail

// `count` read-modify-writes of `value` at offset, offset + stride, ...
// under one register state: a column of the screen when the stride is a
// row's bytes. Each byte's latches are its own old contents, and the
// latches end holding the last byte's.
inline void VgaTouchColumn(uint16_t offset, uint32_t count, uint16_t stride, uint8_t value) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  const WriteData w = DataFor(value);
  const uint32_t mapMask = Vga.mapMask32;
  WithFunction([&](auto function) {
    uint16_t at = offset;
    uint32_t old = 0;
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + stride)) {
      old = Vga.planes[at];
      Vga.planes[at] = Stored<function()>(old, old, w, mapMask);
      MarkRow(at);
    }
    Vga.latch = old;
  });
}

// The same column with the Bit Mask set to masks[k] before the k-th
// read-modify-write: the rows of a glyph. The Bit Mask ends as the last
// row's, as if it had been written.
inline void VgaTouchMaskedColumn(uint16_t offset, uint32_t count, uint16_t stride,
                                 const uint8_t* masks, uint8_t value) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  // Every write mode narrows the bits a write may change by the Bit Mask
  // alone, so the data is worked out once with every bit let through.
  const WriteData open = DataFor(value, ~0u);
  const uint32_t mapMask = Vga.mapMask32;
  WithFunction([&](auto function) {
    uint16_t at = offset;
    uint32_t old = 0;
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + stride)) {
      const WriteData w{open.data, open.mask & (uint32_t{masks[k]} * 0x01010101u)};
      old = Vga.planes[at];
      Vga.planes[at] = Stored<function()>(old, old, w, mapMask);
      MarkRow(at);
    }
    Vga.latch = old;
  });
  WriteGraphicsController(0x08, masks[count - 1]);
}

// `count` read-modify-writes of consecutive bytes from offset, byte k
// getting values[k] under the Bit Mask masks[k]: the row of an image put
// at a shift. The Bit Mask ends as the last byte's.
inline void VgaTouchBytes(uint16_t offset, uint16_t count, const uint8_t* values,
                          const uint8_t* masks) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  const uint32_t mapMask = Vga.mapMask32;
  WithFunction([&](auto function) {
    uint16_t at = offset;
    uint32_t old = 0;
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
      const WriteData w = DataFor(values[k], uint32_t{masks[k]} * 0x01010101u);
      old = Vga.planes[at];
      Vga.planes[at] = Stored<function()>(old, old, w, mapMask);
    }
    Vga.latch = old;
  });
  MarkRows(offset, count);
  WriteGraphicsController(0x08, masks[count - 1]);
}

// `count` plain processor writes of values[k] to consecutive bytes from
// offset, without reads: every byte is combined with the latches as they
// stand, which the batch leaves alone.
inline void VgaWriteBytes(uint16_t offset, uint16_t count, const uint8_t* values) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  const uint32_t mapMask = Vga.mapMask32;
  const uint32_t latch = Vga.latch;
  WithFunction([&](auto function) {
    uint16_t at = offset;
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
      Vga.planes[at] = Stored<function()>(Vga.planes[at], latch, DataFor(values[k]), mapMask);
    }
  });
  MarkRows(offset, count);
}

// `count` processor reads of consecutive bytes from offset into out, each
// what VgaRead returns; the latches end holding the last byte's.
inline void VgaReadBytes(uint16_t offset, uint16_t count, uint8_t* out) {
  if (count == 0) return;
  uint16_t at = offset;
  if (Vga.readMode != 0) {
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) out[k] = VgaRead(at);
    return;
  }
  // Read mode 0 returns one plane's byte: Read Map Select's.
  const unsigned shift = 8u * Vga.readMap;
  uint32_t word = 0;
  for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
    word = Vga.planes[at];
    out[k] = static_cast<uint8_t>(word >> shift);
  }
  Vga.latch = word;
}
