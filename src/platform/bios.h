// BIOS services the toolkit calls by interrupt: video (10h) and the mouse
// driver (33h, see mousedrv.h). A call passes the processor's registers in a
// Regs record and gets them back as the service left them.
#pragma once

#include <cstdint>

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  void SetAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void SetAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void SetBh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
};

// Interrupt 10h. Functions 00h (set mode 03h, 10h or 12h; bit 7 of AL clear
// clears video memory), 05h (select display page), 0Fh (get mode in AL,
// columns in AH, page in BH) and AX = 1002h (load the 16 palette registers and
// the overscan register from the 17 bytes at ES:DX). Setting a mode also sets
// the character height at 0040:0085 and points vector 43h at the mode's font.
void Int10(Regs& r);

// The BIOS video mode last set (03h at power-on).
uint8_t BiosVideoMode();
uint8_t BiosVideoPage();

// Power-on: text mode 03h, page 0, after the memory has been reset.
void ResetBios();
