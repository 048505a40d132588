// The first megabyte of the PC as the toolkit addresses it: the interrupt
// vector table at 0000:0000, the BIOS data area at 0040:0000, the font ROM,
// and the adapter's 64 KiB window at A000:0000. Reads and writes inside the
// window go to the adapter (vga.h); everything else is plain memory.
#pragma once

#include <cstdint>

// A real-mode far pointer, segment:offset.
struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;
};

// Linear address of segment:offset, wrapped to 20 bits as the 8086 does.
constexpr uint32_t LinearAddress(uint16_t seg, uint16_t off) {
  return ((uint32_t{seg} << 4) + off) & 0xFFFFF;
}

uint8_t PeekB(uint16_t seg, uint16_t off);
uint16_t PeekW(uint16_t seg, uint16_t off);  // little-endian
void PokeB(uint16_t seg, uint16_t off, uint8_t value);
void PokeW(uint16_t seg, uint16_t off, uint16_t value);

// Well-known places in low memory.
constexpr uint16_t BiosDataSeg = 0x0040;
constexpr uint16_t KbdHeadOff = 0x001A;    // word: offset in 0040h of the next key to read
constexpr uint16_t KbdTailOff = 0x001C;    // word: offset in 0040h where the next key goes
constexpr uint16_t KbdBufferOff = 0x001E;  // sixteen two-byte entries: character, scan code
constexpr uint16_t KbdBufferEnd = 0x003E;
constexpr uint16_t TickCountOff = 0x006C;  // 32-bit count of timer ticks since power-on
constexpr uint16_t CharHeightOff = 0x0085; // word: rows of the current font
constexpr uint16_t VideoSeg = 0xA000;
