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

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/vga.h"

namespace vga_detail {

// Notes the rows reached by `count` stretches of `width` bytes (width >= 1)
// at offset, offset + stride, ... A column one row's bytes apart that stays
// inside the window reaches every row from its first byte's to its last
// byte's, which is one fill; any other is noted stretch by stretch.
inline void MarkColumn(uint16_t offset, uint32_t count, uint16_t stride, uint32_t width) {
  const uint64_t lastByte = offset + uint64_t{count - 1} * stride + width - 1;
  if (stride == VgaBytesPerRow && lastByte < VgaPlaneBytes) {
    const std::size_t first = offset / VgaBytesPerRow;
    FillStretch(&Vga.rowLook[first], lastByte / VgaBytesPerRow + 1 - first, Vga.look);
    return;
  }
  uint16_t at = offset;
  for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + stride)) {
    MarkRows(at, width);
  }
}

// A byte (a Bit Mask) repeated in all four planes.
constexpr uint32_t Spread(unsigned byte) {
  return (byte & 0xFFu) * 0x01010101u;
}

// Notes the rows of `count` consecutive bytes from offset; a run as long as
// the window reaches them all.
inline void MarkBytes(uint16_t offset, uint32_t count) {
  if (count >= VgaPlaneBytes) {
    VgaMarkAllRows();
    return;
  }
  MarkRows(offset, count);
}

// For each shift s (1..7) and row of glyph bits g: the Bit Masks of the two
// bytes a screen row takes them into, g >> s and the bits shifted out, each
// spread over the four planes, as one 64-bit word of two plane words (the
// left byte's in the low half on this little-endian host).
inline constexpr auto ShiftedMaskPairs = [] {
  std::array<std::array<uint64_t, 256>, 8> pairs{};
  for (unsigned s = 1; s < 8; ++s) {
    for (unsigned g = 0; g < 256; ++g) {
      const uint64_t left = ((g >> s) & 0xFFu) * 0x01010101u;
      const uint64_t right = ((g << (8 - s)) & 0xFFu) * 0x01010101u;
      pairs[s][g] = left | right << 32;
    }
  }
  return pairs;
}();

// `count` read-modify-writes of plane words offset, offset + stride, ...,
// changing `bits` to the function of `data`; returns the last word's old
// contents, its latches.
template <uint8_t Function>
inline uint32_t TouchColumnWords(uint16_t offset, uint32_t count, uint16_t stride, uint32_t data,
                                 uint32_t bits) {
  uint32_t old = 0;
  if (offset + uint64_t{count - 1} * stride < VgaPlaneBytes) {
    // A column that stays inside the window: a walk over plane words, of
    // which only the last one's old contents are kept.
    uint32_t* word = &Vga.planes[offset];
    uint32_t k = 1;
    for (; k + 4 <= count; k += 4, word += 4 * std::size_t{stride}) {
      word[0] = Touched<Function>(word[0], data, bits);
      word[stride] = Touched<Function>(word[stride], data, bits);
      word[2 * stride] = Touched<Function>(word[2 * stride], data, bits);
      word[3 * stride] = Touched<Function>(word[3 * stride], data, bits);
    }
    for (; k < count; ++k, word += stride) *word = Touched<Function>(*word, data, bits);
    old = *word;
    *word = Touched<Function>(old, data, bits);
    return old;
  }
  uint16_t at = offset;
  for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + stride)) {
    old = Vga.planes[at];
    Vga.planes[at] = Touched<Function>(old, data, bits);
  }
  return old;
}

// `rows` runs of `width` read-modify-writes, the runs `stride` bytes apart,
// all with the same data; returns the last byte's latches. Runs may overlap
// when they are wider than their distance, so those are taken just before
// the last run.
template <uint8_t Function>
inline uint32_t TouchBlockWords(uint16_t offset, uint16_t width, uint32_t rows, uint16_t stride,
                                WriteData w, uint32_t mapMask) {
  if (offset + uint64_t{rows - 1} * stride + width - 1 < VgaPlaneBytes) {
    // Nothing wraps: each run is a stretch of plane words.
    uint32_t* run = &Vga.planes[offset];
    for (uint32_t r = 1; r < rows; ++r, run += stride) TouchWords<Function>(run, width, w, mapMask);
    const uint32_t latch = run[width - 1];
    TouchWords<Function>(run, width, w, mapMask);
    return latch;
  }
  uint16_t at = offset;
  for (uint32_t r = 1; r < rows; ++r, at = static_cast<uint16_t>(at + stride)) {
    TouchRun<Function>(at, width, w, mapMask);
  }
  const uint32_t latch = Vga.planes[static_cast<uint16_t>(at + width - 1)];
  TouchRun<Function>(at, width, w, mapMask);
  return latch;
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
  const uint32_t bits = w.mask & Vga.mapMask32;
  WithFunction([&](auto function) {
    Vga.latch = TouchColumnWords<function()>(offset, count, stride, w.data, bits);
  });
  MarkColumn(offset, count, stride, 1);
}

// The rows of a bar, `rows` of them `stride` bytes apart, each a partial
// first byte under the Bit Mask leftMask (none when it is 0), `whole` bytes
// under FFh and a partial last byte under rightMask (none when it is 0),
// one after another, all read-modify-writes of `value` under one register
// state otherwise. They are taken part by part: the first bytes of all
// rows as a column, then the whole bytes as a run per row, then the last
// bytes as a column, the Bit Mask set before each part (to FFh before the
// whole bytes, even when there are none). The latches end holding the last
// byte's, and the Bit Mask the last part's.
inline void VgaTouchBar(uint16_t offset, uint32_t rows, uint16_t stride, uint8_t leftMask,
                        uint16_t whole, uint8_t rightMask, uint8_t value) {
  using namespace vga_detail;
  if (rows == 0) return;
  const uint32_t width = (leftMask != 0) + whole + (rightMask != 0);
  if (width == 0) {
    WriteGraphicsController(0x08, 0xFF);
    return;
  }
  ++VgaFrameSerial;
  // Every write mode narrows the bits a write may change by the Bit Mask
  // alone, so the data is worked out once with every bit let through.
  const WriteData open = DataFor(value, ~0u);
  const uint32_t mapMask = Vga.mapMask32;
  const uint32_t within = open.mask & mapMask;
  WithFunction([&](auto function) {
    uint16_t at = offset;
    if (leftMask != 0) {
      const uint32_t bits = within & Spread(leftMask);
      Vga.latch = TouchColumnWords<function()>(at, rows, stride, open.data, bits);
      at = static_cast<uint16_t>(at + 1);
    }
    if (whole != 0) {
      const WriteData w{open.data, open.mask & Spread(0xFF)};
      Vga.latch = TouchBlockWords<function()>(at, whole, rows, stride, w, mapMask);
      at = static_cast<uint16_t>(at + whole);
    }
    if (rightMask != 0) {
      const uint32_t bits = within & Spread(rightMask);
      Vga.latch = TouchColumnWords<function()>(at, rows, stride, open.data, bits);
    }
  });
  MarkColumn(offset, rows, stride, width);
  WriteGraphicsController(0x08, rightMask != 0 ? rightMask : 0xFF);
}

// `rows` read-modify-writes of `value` down a column from offset, `stride`
// bytes apart, the Bit Mask set to bits[k] before the k-th: the rows of a
// glyph. With a shift s (1..7) the column is two bytes wide: row k's bits
// go s pixels to the right, byte offset + k * stride taking bits[k] >> s
// and the byte after it the bits shifted out, each under its own Bit Mask,
// left byte first. The Bit Mask ends as the last write's, as if it had
// been written.
//
// VgaTouchMaskedColumns does `count` such columns side by side, column i
// at offset + i with the rows columns[i], one after another as a string's
// glyphs go; a null columns[i] is left out. With a shift, a column's right
// bytes are the next column's left bytes, taken in that order.
inline void VgaTouchMaskedColumns(uint16_t offset, uint32_t rows, uint16_t stride,
                                  const uint8_t* const* columns, uint32_t count, unsigned shift,
                                  uint8_t value) {
  using namespace vga_detail;
  const uint8_t* lastColumn = nullptr;
  uint32_t lastIndex = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (columns[i] == nullptr) continue;
    lastColumn = columns[i];
    lastIndex = i;
  }
  if (rows == 0 || lastColumn == nullptr) return;
  ++VgaFrameSerial;
  // Every write mode narrows the bits a write may change by the Bit Mask
  // alone, so the data is worked out once with every bit let through.
  const WriteData open = DataFor(value, ~0u);
  const uint32_t mapMask = Vga.mapMask32;
  const uint32_t width = shift == 0 ? 1 : 2;
  const bool wraps = offset + uint64_t{rows - 1} * stride + count + width - 2 >= VgaPlaneBytes;
  WithFunction([&](auto function) {
    auto touch = [&](uint16_t at, unsigned mask) {
      const uint32_t old = Vga.planes[at];
      Vga.planes[at] = Touched<function()>(old, open.data, open.mask & mapMask & Spread(mask));
      return old;
    };
    // The two bytes of a row are neighbouring plane words, taken as one
    // 64-bit word: on this little-endian host the left byte is its low half
    // and the right byte its high half.
    const uint64_t data = open.data * 0x100000001ull;
    const uint64_t allowed = (open.mask & mapMask) * 0x100000001ull;
    const std::array<uint64_t, 256>& masks = ShiftedMaskPairs[shift];
    uint32_t old = 0;
    if (!wraps) {
      // A read-modify-write under a Bit Mask of 0 changes nothing, so of
      // each glyph only its rows from the first with bits to the last are
      // taken. Only the latches could tell: they end holding the last
      // byte's contents, which, when its row was passed over, are its
      // contents now.
      bool lastRowTaken = false;
      for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* bits = columns[i];
        if (bits == nullptr) continue;
        uint32_t from = 0, to = rows;
        while (from < to && bits[from] == 0) ++from;
        while (to > from && bits[to - 1] == 0) --to;
        lastRowTaken = from < to && to == rows;
        if (from == to) continue;
        uint32_t* word = &Vga.planes[offset + i + from * stride];
        for (uint32_t k = from; k < to; ++k, word += stride) {
          if (shift == 0) {
            old = *word;
            *word = Touched<function()>(old, open.data, open.mask & mapMask & Spread(bits[k]));
            continue;
          }
          uint64_t pair = 0;
          std::memcpy(&pair, word, sizeof pair);
          old = static_cast<uint32_t>(pair >> 32);
          pair = Touched<function(), uint64_t>(pair, data, masks[bits[k]] & allowed);
          std::memcpy(word, &pair, sizeof pair);
        }
      }
      const uint32_t lastByte =
          offset + lastIndex + (rows - 1) * uint32_t{stride} + (shift == 0 ? 0 : 1);
      Vga.latch = lastRowTaken ? old : Vga.planes[lastByte];
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* bits = columns[i];
      if (bits == nullptr) continue;
      const auto column = static_cast<uint16_t>(offset + i);
      uint16_t at = column;
      for (uint32_t k = 0; k < rows; ++k, at = static_cast<uint16_t>(at + stride)) {
        if (shift == 0) {
          old = touch(at, bits[k]);
        } else {
          touch(at, bits[k] >> shift);
          old = touch(static_cast<uint16_t>(at + 1), bits[k] << (8 - shift));
        }
      }
    }
    Vga.latch = old;
  });
  for (uint32_t i = 0; i < count;) {
    // Columns drawn side by side reach the same rows, noted at once.
    if (columns[i] == nullptr) {
      ++i;
      continue;
    }
    uint32_t end = i + 1;
    while (end < count && columns[end] != nullptr) ++end;
    MarkColumn(static_cast<uint16_t>(offset + i), rows, stride, end - i + width - 1);
    i = end;
  }
  const unsigned last = lastColumn[rows - 1];
  WriteGraphicsController(0x08, static_cast<uint8_t>(shift == 0 ? last : last << (8 - shift)));
}

inline void VgaTouchMaskedColumn(uint16_t offset, uint32_t rows, uint16_t stride,
                                 const uint8_t* bits, unsigned shift, uint8_t value) {
  VgaTouchMaskedColumns(offset, rows, stride, &bits, 1, shift, value);
}

// `count` read-modify-writes of consecutive bytes from offset, byte k
// getting values[k] under the Bit Mask masks[k]: the row of an image put
// at a shift. The Bit Mask ends as the last byte's.
inline void VgaTouchBytes(uint16_t offset, uint32_t count, const uint8_t* values,
                          const uint8_t* masks) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  const WriteSource source = CurrentWriteSource();
  const uint32_t mapMask = Vga.mapMask32;
  WithWriteMode([&](auto mode) {
    WithFunction([&](auto function) {
      auto touch = [&](uint32_t& word, uint32_t k) {
        const WriteData w = DataIn<mode()>(source, values[k], Spread(masks[k]));
        const uint32_t old = word;
        word = Touched<function()>(old, w.data, w.mask & mapMask);
        return old;
      };
      uint32_t old = 0;
      if (offset + count <= VgaPlaneBytes) {
        // A run that stays inside the window: a walk over plane words.
        uint32_t* word = &Vga.planes[offset];
        for (uint32_t k = 0; k < count; ++k) old = touch(word[k], k);
      } else {
        uint16_t at = offset;
        for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
          old = touch(Vga.planes[at], k);
        }
      }
      Vga.latch = old;
    });
  });
  MarkBytes(offset, count);
  WriteGraphicsController(0x08, masks[count - 1]);
}

// `count` plain processor writes of values[k] to consecutive bytes from
// offset, without reads: every byte is combined with the latches as they
// stand, which the batch leaves alone.
inline void VgaWriteBytes(uint16_t offset, uint32_t count, const uint8_t* values) {
  using namespace vga_detail;
  if (count == 0) return;
  ++VgaFrameSerial;
  const WriteSource source = CurrentWriteSource();
  const uint32_t bitMask = Vga.bitMask32;
  const uint32_t mapMask = Vga.mapMask32;
  const uint32_t latch = Vga.latch;
  WithWriteMode([&](auto mode) {
    WithFunction([&](auto function) {
      uint16_t at = offset;
      for (uint32_t k = 0; k < count; ++k, at = static_cast<uint16_t>(at + 1)) {
        const WriteData w = DataIn<mode()>(source, values[k], bitMask);
        Vga.planes[at] = Stored<function()>(Vga.planes[at], latch, w, mapMask);
      }
    });
  });
  MarkBytes(offset, count);
}

// `count` processor reads of consecutive bytes from offset into out, each
// what VgaRead returns; the latches end holding the last byte's.
inline void VgaReadBytes(uint16_t offset, uint32_t count, uint8_t* out) {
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
