// Batches that take the four planes of a byte address together, as the
// adapter holds them in one plane word. A saved image is read plane by plane
// under each Read Map Select in turn, and put back block by block under the
// Map Masks 0Fh, 07h, 03h and 01h, each block overwriting the planes below
// the one it is for. Taking all four planes of a byte at once does in one
// pass what those passes do in four.
//
// Like those of vga_batch.h, each batch is exactly what its sequence of
// single accesses does: the same planes, latches, registers and rows noted
// as written, with VgaFrameSerial moving once whenever anything is written.
// Offsets are 16-bit, so a batch that runs past the end of the window goes
// on at its start.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/vga_batch.h"

// The Map Masks of the four writes that VgaWritePlaneWords and
// VgaTouchPlaneWords give each byte, in order: the first reaches all four
// planes and each later one the planes below the one before.
constexpr std::array<uint8_t, 4> VgaCascadeMapMasks = {0x0F, 0x07, 0x03, 0x01};

// `count` processor reads of consecutive bytes from offset, each giving the
// byte's four planes as one plane word: plane p in bits 8p..8p+7, which is
// what read mode 0 returns under Read Map Select p. The read mode and Read
// Map Select do not matter and no register changes; the latches end holding
// the last byte's, as after the reads.
inline void VgaReadWords(uint16_t offset, uint32_t count, uint32_t* out) {
  if (count == 0) return;
  uint32_t done = 0;
  uint32_t at = offset;
  while (done < count) {
    const uint32_t stretch = std::min<uint32_t>(count - done, VgaPlaneBytes - at);
    std::memcpy(out + done, &Vga.planes[at], stretch * sizeof(uint32_t));
    done += stretch;
    at = 0;
  }
  Vga.latch = out[count - 1];
}

namespace vga_detail {

// Byte p of a plane word.
constexpr uint8_t PlaneByte(uint32_t word, int p) {
  return static_cast<uint8_t>(word >> (8 * p));
}

// The four writes of each byte one by one, for the register states the
// batches below do not fold: with `masks`, read-modify-writes under the Bit
// Mask masks[k], else plain writes.
inline void CascadeOneByOne(uint16_t offset, uint32_t count, const uint32_t* values,
                            const uint8_t* masks) {
  uint16_t at = offset;
  for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
    for (int j = 0; j < 4; ++j) {
      WriteSequencer(0x02, VgaCascadeMapMasks[j]);
      if (masks != nullptr) {
        WriteGraphicsController(0x08, masks[k]);
        (void)VgaRead(at);
      }
      VgaWrite(at, PlaneByte(values[k], 3 - j));
    }
  }
}

// Whether the four writes of a byte fold into one word: write mode 0 with
// the replace function and no rotation, so that each plane ends holding the
// data of the last write that reached it, under the Bit Mask.
inline bool CascadeFolds() {
  return Vga.writeMode == 0 && Vga.function == 0 && Vga.rotateCount == 0;
}

// The word of data the four writes of a value leave across the planes once
// folded: plane p takes byte p of the value, or its Set/Reset bit where
// Enable Set/Reset takes the plane. Taken from the registers once a batch.
struct CascadeSource {
  uint32_t valueBits;  // planes that take the value
  uint32_t setReset;   // Set/Reset in the others
};

inline CascadeSource CurrentCascadeSource() {
  return {~Vga.enableSetReset32, Vga.setReset32 & Vga.enableSetReset32};
}

inline uint32_t CascadeData(const CascadeSource& source, uint32_t value) {
  return (value & source.valueBits) | source.setReset;
}

// The folded writes of `count` plane words that no other access of the
// batch reaches: each changes the bits under its Bit Mask to its data.
inline void TouchCascadeWords(uint32_t* __restrict words, uint32_t count,
                              const uint32_t* __restrict values, const uint8_t* __restrict masks,
                              CascadeSource source) {
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t bits = Spread(masks[k]);
    words[k] = (words[k] & ~bits) | (CascadeData(source, values[k]) & bits);
  }
}

}  // namespace vga_detail

// `count` consecutive bytes from offset, each given four plain processor
// writes in turn, under the Map Masks of VgaCascadeMapMasks: byte 3 of
// values[k] first, then bytes 2, 1 and 0. So plane p ends with what the
// write of byte p left in it. The writes combine with the latches as they
// stand, which the batch leaves alone, and the Map Mask ends at 01h.
inline void VgaWritePlaneWords(uint16_t offset, uint32_t count, const uint32_t* values) {
  using namespace vga_detail;
  if (count == 0) return;
  if (!CascadeFolds()) {
    CascadeOneByOne(offset, count, values, nullptr);
    return;
  }
  ++VgaFrameSerial;
  // Every write replaces the bits under the Bit Mask and gives the others
  // the latches, which no write here changes.
  const CascadeSource source = CurrentCascadeSource();
  const uint32_t bitMask = Vga.bitMask32;
  const uint32_t kept = Vga.latch & ~bitMask;
  uint16_t at = offset;
  for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
    Vga.planes[at] = (CascadeData(source, values[k]) & bitMask) | kept;
  }
  MarkBytes(offset, count);
  WriteSequencer(0x02, VgaCascadeMapMasks[3]);
}

// The same with every write a read-modify-write under the Bit Mask
// masks[k]: the bits outside it keep the screen's pixels. The latches end
// as the last byte's last read left them, after its first three writes,
// and the Bit Mask at masks[count - 1].
inline void VgaTouchPlaneWords(uint16_t offset, uint32_t count, const uint32_t* values,
                               const uint8_t* masks) {
  using namespace vga_detail;
  if (count == 0) return;
  if (!CascadeFolds()) {
    CascadeOneByOne(offset, count, values, masks);
    return;
  }
  ++VgaFrameSerial;
  const CascadeSource source = CurrentCascadeSource();
  const auto last = static_cast<uint16_t>(offset + count - 1);
  uint32_t old = 0;
  if (offset + count <= VgaPlaneBytes) {
    // A run that stays inside the window reaches each word once.
    old = Vga.planes[last];
    TouchCascadeWords(&Vga.planes[offset], count, values, masks, source);
  } else {
    uint16_t at = offset;
    for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
      old = Vga.planes[at];
      TouchCascadeWords(&Vga.planes[at], 1, values + k, masks + k, source);
    }
  }
  // The last read came before the last write (Map Mask 01h), which reaches
  // only plane 0: there the latch holds what the write before it (byte 1
  // of the value, under Map Mask 03h) left.
  const uint32_t beforeLast = CascadeData(source, Spread(PlaneByte(values[count - 1], 1)));
  const uint32_t bits = Spread(masks[count - 1]) & 0xFFu;
  Vga.latch = (Vga.planes[last] & ~0xFFu) | (old & ~bits & 0xFFu) | (beforeLast & bits);
  MarkBytes(offset, count);
  WriteSequencer(0x02, VgaCascadeMapMasks[3]);
  WriteGraphicsController(0x08, masks[count - 1]);
}
