// The adapter ROM's two 256-character fonts, eight pixels wide, one byte per
// row (bit 7 leftmost), character c at c * height. Generated at build time
// from a console font in the code-page-437 layout.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<uint8_t, 256 * 14> RomFont8x14;
extern const std::array<uint8_t, 256 * 16> RomFont8x16;
