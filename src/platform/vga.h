// The EGA/VGA adapter in its 16-colour planar modes.
//
// Four bit planes of 64 KiB sit behind the window at A000h. The four planes of
// one byte address are held in one uint32_t (plane p in bits 8p..8p+7), so a
// processor write is a few AND/OR operations over all planes at once. The
// latches are one uint32_t too. The Graphics Controller's Set/Reset, Enable
// Set/Reset, Colour Compare, Colour Don't Care, Bit Mask and the Sequencer's
// Map Mask are expanded to 32-bit masks whenever their register is written.
//
// The planes are the only copy of the picture. The colour of a pixel is
// gathered from them when it is asked for (VgaPixel), and a frame is
// converted straight from the planes to RGBA through the palette
// (vga_convert.h). Each write also notes which row of 80 bytes it reached, so
// that a front end converts only the rows that changed since its last frame
// (VgaBeginLook, VgaChangedBands).
//
// Register outputs and processor reads and writes are the path every pixel of
// the toolkit takes, so they are defined here, inline, and cost a handful of
// operations each. VgaTouchRun does a run of read-modify-writes under one
// register state in a loop the compiler turns into vector operations.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/vga_convert.h"

constexpr uint16_t GraphicsControllerPort = 0x3CE;
constexpr uint16_t SequencerPort = 0x3C4;
constexpr int VgaPlaneBytes = 0x10000;
constexpr int VgaBytesPerRow = 80;
// Rows of 80 bytes in the window; the last one is partial.
constexpr int VgaRows = (VgaPlaneBytes + VgaBytesPerRow - 1) / VgaBytesPerRow;

struct VgaState {
  std::array<uint32_t, VgaPlaneBytes> planes{};  // byte address -> four plane bytes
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

  // The look (VgaBeginLook) during which each row was last written. The
  // counter only grows, across resets too, so a front end's record of what
  // it has seen can never be mistaken for a later look.
  std::array<uint64_t, VgaRows> rowLook{};
  uint64_t look = 1;
};

extern VgaState Vga;

// Power-on state: planes zero, registers at rest (see RegistersAtRest).
void VgaReset();

// Registers at rest without touching the planes or the palette (a BIOS mode
// set does this).
void VgaRestRegisters();

// Clears all four planes.
void VgaClearPlanes();

// Graphics Mode 00h, Enable Set/Reset 00h, function 00h, Bit Mask FFh,
// Colour Don't Care 0Fh, Map Mask 0Fh.
bool RegistersAtRest();

// 0xAARRGGBB of a 6-bit EGA colour: each gun from its 2/3 bit and its 1/3 bit.
uint32_t EgaColorToRgb(uint8_t ega);

// The colour index of screen pixel (x, y), gathered from the four planes; 0
// for a pixel outside video memory.
uint8_t VgaPixel(int x, int y);

// Bumped on every processor write and palette load, so a front end can tell
// whether the frame changed since it last looked.
extern uint32_t VgaFrameSerial;

// Ends the current look and returns its number: every row written from now
// on is newer than it. A front end keeps the number of the look it last
// converted.
uint64_t VgaBeginLook();

// Notes every row as changed: the palette or the whole of video memory did.
void VgaMarkAllRows();

// A run of changed rows, [first, end); front ends keep their own rows in
// the same form.
struct VgaBand {
  int first = 0;
  int end = 0;
};
constexpr int VgaMaxBands = 16;
struct VgaBands {
  std::array<VgaBand, VgaMaxBands> band{};
  int count = 0;
  int Rows() const;
};

// The rows among the top `height` written after look `seen`, as runs in
// order. Runs closer than a few rows are joined, and past VgaMaxBands runs
// the last one reaches to the last changed row, so a band may hold a few
// unchanged rows but never misses a changed one.
VgaBands VgaChangedBands(uint64_t seen, int height);

namespace vga_detail {

// A 4-bit register value (one bit per plane) spread into 0xFF per plane
// byte; looked up, since the Set/Reset registers change with every line.
inline constexpr auto PlaneBitsOf = [] {
  std::array<uint32_t, 16> bits{};
  for (unsigned v = 0; v < 16; ++v) {
    for (unsigned p = 0; p < 4; ++p) {
      if (v & (1u << p)) bits[v] |= 0xFFu << (8 * p);
    }
  }
  return bits;
}();
constexpr uint32_t PlaneBits(uint8_t v) {
  return PlaneBitsOf[v & 0x0Fu];
}

inline void WriteGraphicsController(uint8_t index, uint8_t value) {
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
    case 0x07:
      Vga.colorDontCare32 = PlaneBits(value);
      break;
    case 0x08:
      Vga.bitMask32 = uint32_t{value} * 0x01010101u;
      break;
    default:
      break;  // 06h Miscellaneous: the memory map is fixed at A000h here.
  }
}

inline void WriteSequencer(uint8_t index, uint8_t value) {
  if (index >= Vga.seq.size()) return;
  Vga.seq[index] = value;
  // Only the Map Mask changes drawing; reset, clocking, character map and
  // memory mode are kept as written.
  if (index == 0x02) Vga.mapMask32 = PlaneBits(value);
}

// Notes rows as written during the current look: the rows of bytes
// offset .. offset + count - 1 (count >= 1), wrapping within the window.
inline void MarkRows(uint16_t offset, uint32_t count) {
  const uint32_t first = offset / VgaBytesPerRow;
  const uint32_t lastByte = uint32_t{offset} + count - 1;
  if (lastByte >= VgaPlaneBytes) {
    for (uint32_t r = first; r < VgaRows; ++r) Vga.rowLook[r] = Vga.look;
    for (uint32_t r = 0; r <= (lastByte - VgaPlaneBytes) / VgaBytesPerRow; ++r) {
      Vga.rowLook[r] = Vga.look;
    }
    return;
  }
  for (uint32_t r = first; r <= lastByte / VgaBytesPerRow; ++r) Vga.rowLook[r] = Vga.look;
}

inline uint8_t RotateRight(uint8_t v, uint8_t n) {
  return static_cast<uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

template <uint8_t Function>
inline uint32_t Combine(uint32_t data, uint32_t latch) {
  if constexpr (Function == 1) return data & latch;
  if constexpr (Function == 2) return data | latch;
  if constexpr (Function == 3) return data ^ latch;
  return data;
}

inline uint32_t Combine(uint32_t data, uint32_t latch, uint8_t function) {
  switch (function) {
    case 1:
      return Combine<1>(data, latch);
    case 2:
      return Combine<2>(data, latch);
    case 3:
      return Combine<3>(data, latch);
    default:
      return Combine<0>(data, latch);
  }
}

// What a processor write of `value` feeds the function (before the latches
// are combined in), and which bits it may change under the Bit Mask
// `bitMask32`. Write mode 1 stores the latches whole, so no bit takes the
// function's result.
struct WriteData {
  uint32_t data;
  uint32_t mask;
};

// The registers besides the Bit Mask that a write's data comes from, taken
// once by a batch that writes many values.
struct WriteSource {
  uint32_t setReset32;
  uint32_t enableSetReset32;
  uint8_t rotateCount;
};

inline WriteSource CurrentWriteSource() {
  return {Vga.setReset32, Vga.enableSetReset32, Vga.rotateCount};
}

template <uint8_t Mode>
inline WriteData DataIn(const WriteSource& r, uint8_t value, uint32_t bitMask32) {
  if constexpr (Mode == 1) {
    return {0, 0};
  } else if constexpr (Mode == 2) {
    // Bit p of the value fills plane p's byte.
    return {PlaneBits(value), bitMask32};
  } else if constexpr (Mode == 3) {
    // The rotated value, ANDed with the Bit Mask, selects which pixels
    // take the Set/Reset colour.
    return {r.setReset32, bitMask32 & (uint32_t{RotateRight(value, r.rotateCount)} * 0x01010101u)};
  } else {
    const uint32_t v = uint32_t{RotateRight(value, r.rotateCount)} * 0x01010101u;
    return {(v & ~r.enableSetReset32) | (r.setReset32 & r.enableSetReset32), bitMask32};
  }
}

// Calls body with a two-bit register field (0..3) as a compile-time
// constant, so that a batch's loop carries no switch.
template <typename Body>
inline void WithConstant(uint8_t field, Body body) {
  switch (field) {
    case 1:
      body(std::integral_constant<uint8_t, 1>{});
      break;
    case 2:
      body(std::integral_constant<uint8_t, 2>{});
      break;
    case 3:
      body(std::integral_constant<uint8_t, 3>{});
      break;
    default:
      body(std::integral_constant<uint8_t, 0>{});
      break;
  }
}

template <typename Body>
inline void WithWriteMode(Body body) {
  WithConstant(Vga.writeMode, body);
}

template <typename Body>
inline void WithFunction(Body body) {
  WithConstant(Vga.function, body);
}

inline WriteData DataFor(uint8_t value, uint32_t bitMask32) {
  WriteData w{};
  WithWriteMode([&](auto mode) { w = DataIn<mode()>(CurrentWriteSource(), value, bitMask32); });
  return w;
}

inline WriteData DataFor(uint8_t value) {
  return DataFor(value, Vga.bitMask32);
}

// The plane word a read-modify-write leaves: the function's result in the
// bits w lets through, the latches elsewhere, and the old word in the
// planes the Map Mask leaves out.
template <uint8_t Function>
inline uint32_t Stored(uint32_t old, uint32_t latch, WriteData w, uint32_t mapMask) {
  const uint32_t result = (Combine<Function>(w.data, latch) & w.mask) | (latch & ~w.mask);
  return (old & ~mapMask) | (result & mapMask);
}

// The same for a read-modify-write, whose latches are the word's own old
// contents: only the bits in `bits` (the write's mask within the Map Mask)
// change, to the function of the data and their old value. In this form
// each function costs one or two operations a word.
template <uint8_t Function, typename Word>
inline Word Touched(Word old, Word data, Word bits) {
  if constexpr (Function == 1) return old & (data | ~bits);
  if constexpr (Function == 2) return old | (data & bits);
  if constexpr (Function == 3) return old ^ (data & bits);
  return (old & ~bits) | (data & bits);
}

// Fills `count` words with `value` in 16-byte stores, the last one
// overlapping its neighbour, so that a short stretch (a bar's row, a
// column's rows) costs a few stores; the library's fill goes word by word
// at both ends.
template <typename Word>
inline void FillStretch(Word* words, std::size_t count, Word value) {
  constexpr std::size_t perStore = 16 / sizeof(Word);
  if (count < perStore) {
    for (std::size_t k = 0; k < count; ++k) words[k] = value;
    return;
  }
  std::array<Word, perStore> pattern;
  pattern.fill(value);
  std::size_t k = 0;
#pragma GCC unroll 4
  for (; k + perStore <= count; k += perStore) std::memcpy(words + k, pattern.data(), 16);
  if (k < count) std::memcpy(words + count - perStore, pattern.data(), 16);
}

// count read-modify-writes of consecutive plane words, all with the same data.
template <uint8_t Function>
inline void TouchWords(uint32_t* __restrict words, uint32_t count, WriteData w, uint32_t mapMask) {
  // Replacing whole bytes of all four planes leaves nothing of the old
  // contents: the run is a fill, which is what most bars are.
  if (Function == 0 && w.mask == ~0u && mapMask == ~0u) {
    FillStretch(words, count, w.data);
    return;
  }
  const uint32_t bits = w.mask & mapMask;
  for (uint32_t k = 0; k < count; ++k) words[k] = Touched<Function>(words[k], w.data, bits);
}

template <uint8_t Function>
inline void TouchRun(uint16_t offset, uint16_t count, WriteData w, uint32_t mapMask) {
  // The run may wrap from the end of the window to its start.
  const uint32_t first = VgaPlaneBytes - uint32_t{offset} < count ? VgaPlaneBytes - offset : count;
  TouchWords<Function>(&Vga.planes[offset], first, w, mapMask);
  TouchWords<Function>(&Vga.planes[0], count - first, w, mapMask);
}

}  // namespace vga_detail

// One 16-bit output: index in the low byte, value in the high byte. Ports
// other than the Graphics Controller and the Sequencer are ignored.
inline void PortOutW(uint16_t port, uint16_t value) {
  const auto index = static_cast<uint8_t>(value);
  const auto data = static_cast<uint8_t>(value >> 8);
  if (port == GraphicsControllerPort) {
    vga_detail::WriteGraphicsController(index, data);
  } else if (port == SequencerPort) {
    vga_detail::WriteSequencer(index, data);
  }
}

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
  const WriteData w = DataFor(value);
  const uint32_t result = (Combine(w.data, latch, Vga.function) & w.mask) | (latch & ~w.mask);
  uint32_t& plane = Vga.planes[offset];
  plane = (plane & ~Vga.mapMask32) | (result & Vga.mapMask32);
  Vga.rowLook[offset / VgaBytesPerRow] = Vga.look;
  ++VgaFrameSerial;
}

// `count` read-modify-writes of `value` at offset, offset + 1, ... (wrapping
// within the window), exactly as that many VgaRead/VgaWrite pairs would do
// them under unchanging registers: each byte's latches are its own old
// contents, and the latches end holding the last byte's.
inline void VgaTouchRun(uint16_t offset, uint16_t count, uint8_t value) {
  using namespace vga_detail;
  if (count == 0) return;
  Vga.latch = Vga.planes[static_cast<uint16_t>(offset + count - 1)];
  ++VgaFrameSerial;
  MarkRows(offset, count);
  const WriteData w = DataFor(value);
  const uint32_t mapMask = Vga.mapMask32;
  WithFunction([&](auto function) { TouchRun<function()>(offset, count, w, mapMask); });
}
