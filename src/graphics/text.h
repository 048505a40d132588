// Text from the BIOS's 8-pixel-wide graphics font, found through interrupt
// vector 43h. Characters are drawn transparently: only the glyph's pixels
// change, combined with the screen by WriteMode.
#pragma once

#include <cstdint>
#include <string_view>

// Rows of the current font: the word at 0040:0085.
uint16_t CharHeight();

// One glyph (low byte of c) with its top-left at (x, y).
void DrawChar(uint16_t c, int16_t x, int16_t y, uint16_t colour);

// The characters left to right, 8 pixels apart, in DrawColor.
void OutTextXY(int16_t x, int16_t y, std::string_view text);

uint16_t TextWidth(std::string_view text);   // 8 per character
uint16_t TextHeight(std::string_view text);  // CharHeight, whatever the text
