// The first megabyte. The A000h window goes to the adapter; the ROM above
// C0000h ignores writes; everything else is plain memory.
#include "platform/memory.h"

#include <array>
#include <cstring>

#include "platform/font.h"
#include "platform/vga.h"

// Aligned so the BIOS tick word can be updated as one atomic 32-bit store.
alignas(64) std::array<uint8_t, 0x100000> Memory{};

namespace {

// The window is the half-open range from WindowStart up to, but not including, WindowEnd.
constexpr uint32_t WindowStart = LinearAddress(VideoSeg, 0);
constexpr uint32_t WindowEnd = WindowStart + VgaPlaneBytes;

}  // namespace

// The 20-bit wrap keeps the index inside Memory: FFFF:0010 gives 100000h, which becomes 0.
uint8_t PeekB(uint16_t seg, uint16_t off) {
  const uint32_t a = LinearAddress(seg, off);
  if (a >= WindowStart && a < WindowEnd) return VgaRead(static_cast<uint16_t>(a - WindowStart));
  return Memory[a];
}

void PokeB(uint16_t seg, uint16_t off, uint8_t value) {
  const uint32_t a = LinearAddress(seg, off);
  if (a >= WindowStart && a < WindowEnd) {
    VgaWrite(static_cast<uint16_t>(a - WindowStart), value);
    return;
  }
  // Dropping the write here is what makes the fonts read-only to programs; ResetMemory has to
  // bypass it.
  if (a >= RomStart) return;
  Memory[a] = value;
}

uint16_t PeekW(uint16_t seg, uint16_t off) {
  const uint8_t lo = PeekB(seg, off);
  // The offset wraps within the segment, so a word at FFFFh takes its high byte from offset 0.
  const uint8_t hi = PeekB(seg, static_cast<uint16_t>(off + 1));
  return static_cast<uint16_t>(lo | (hi << 8));
}

// Two separate byte writes, low byte first, so the word is not updated atomically.
void PokeW(uint16_t seg, uint16_t off, uint16_t value) {
  PokeB(seg, off, static_cast<uint8_t>(value));
  PokeB(seg, static_cast<uint16_t>(off + 1), static_cast<uint8_t>(value >> 8));
}

void PokeBlock(uint16_t seg, uint16_t off, const uint8_t* src, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) PokeB(seg, static_cast<uint16_t>(off + i), src[i]);
}

void PeekBlock(uint16_t seg, uint16_t off, uint8_t* dst, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) dst[i] = PeekB(seg, static_cast<uint16_t>(off + i));
}

const uint8_t* PlainBytes(uint16_t seg, uint16_t off, uint32_t count) {
  // Offset FFF0h with count 10h just fits; 11h would wrap to offset 0 and gives null.
  if (uint32_t{off} + count > 0x10000) return nullptr;
  const uint32_t a = LinearAddress(seg, off);
  if (a + count > Memory.size()) return nullptr;
  // Two ranges overlap when each starts before the other ends, so a block that merely touches the
  // window passes.
  if (a < WindowEnd && a + count > WindowStart) return nullptr;
  return &Memory[a];
}

FarPtr GetDataVector(uint8_t vector) {
  // Four bytes per vector, offset word first: vector 43h has its offset at 10Ch and its segment at
  // 10Eh.
  const auto at = static_cast<uint16_t>(vector * 4);
  return FarPtr{PeekW(0, at), PeekW(0, static_cast<uint16_t>(at + 2))};
}

void SetDataVector(uint8_t vector, FarPtr p) {
  const auto at = static_cast<uint16_t>(vector * 4);
  PokeW(0, at, p.offset);
  PokeW(0, static_cast<uint16_t>(at + 2), p.segment);
}

void ResetMemory() {
  Memory.fill(0);
  const uint32_t rom = LinearAddress(VideoRomSeg, 0);
  // The fill has wiped the ROM too, so both fonts are copied in again, directly because PokeB
  // ignores ROM writes. This one takes 256 * 14 = E00h bytes and ends below the next at 1000h.
  std::memcpy(&Memory[rom + Font8x14Off], RomFont8x14.data(), RomFont8x14.size());
  std::memcpy(&Memory[rom + Font8x16Off], RomFont8x16.data(), RomFont8x16.size());
}
