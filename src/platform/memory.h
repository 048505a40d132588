// The first megabyte of the PC as the toolkit addresses it: the interrupt
// vector table at 0000:0000, the BIOS data area at 0040:0000, the font ROM,
// and the adapter's 64 KiB window at A000:0000. Reads and writes inside the
// window go to the adapter (vga.h); everything else is plain memory.
#pragma once

#include <array>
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

// Byte blocks, one PeekB/PokeB per byte (the offset wraps within the segment).
// A program hands the BIOS a table by address: copy it in with PokeBlock.
void PokeBlock(uint16_t seg, uint16_t off, const uint8_t* src, uint32_t count);
void PeekBlock(uint16_t seg, uint16_t off, uint8_t* dst, uint32_t count);

// The `count` bytes from seg:off as they stand in plain memory, for reading
// a table in one go; null when some of them are not plain memory (the
// adapter's window, whose reads load its latches) or do not follow one
// another there (the offset wraps within the segment, or the address past
// the first megabyte).
const uint8_t* PlainBytes(uint16_t seg, uint16_t off, uint32_t count);

// The far pointer held by interrupt vector `vector` in the vector table
// (for data vectors such as 43h; code vectors are in timer.h).
FarPtr GetDataVector(uint8_t vector);
void SetDataVector(uint8_t vector, FarPtr p);

// The raw bytes, bypassing the window and the ROM's write protection: for the
// stand-in's own devices (the tick word is updated atomically through it).
extern std::array<uint8_t, 0x100000> Memory;

// Power-on contents: everything zero but the ROM (see machine.h).
void ResetMemory();

// Well-known places in low memory.
constexpr uint16_t BiosDataSeg = 0x0040;
constexpr uint16_t KbdHeadOff = 0x001A;    // word: offset in 0040h of the next key to read
constexpr uint16_t KbdTailOff = 0x001C;    // word: offset in 0040h where the next key goes
constexpr uint16_t KbdBufferOff = 0x001E;  // sixteen two-byte entries: character, scan code
constexpr uint16_t KbdBufferEnd = 0x003E;
constexpr uint16_t TickCountOff = 0x006C;   // 32-bit count of timer ticks since power-on
constexpr uint16_t CharHeightOff = 0x0085;  // word: rows of the current font
constexpr uint16_t VideoSeg = 0xA000;
constexpr uint16_t VideoModeOff = 0x0049;   // byte: BIOS video mode
constexpr uint16_t ColumnsOff = 0x004A;     // word: text columns
constexpr uint16_t ActivePageOff = 0x0062;  // byte: active display page
constexpr uint16_t FontVector = 0x43;       // the far pointer at 0000:010C

// The program's data segment: memory nothing else uses, where a program puts
// tables it passes to the BIOS by address (the palette table of AX = 1002h).
constexpr uint16_t ProgramDataSeg = 0x1000;

// The adapter's ROM, read-only: the 8 x 14 and 8 x 16 fonts of 256 characters.
constexpr uint16_t VideoRomSeg = 0xC000;
constexpr uint16_t Font8x14Off = 0x0000;
constexpr uint16_t Font8x16Off = 0x1000;
constexpr uint32_t RomStart = 0xC0000;  // writes from here up are ignored
