#include "graphics/text.h"

#include <array>

#include "graphics/adapter.h"
#include "graphics/bounds.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "platform/memory.h"
#include "platform/vga_batch.h"

uint16_t CharHeight() {
  return PeekW(BiosDataSeg, CharHeightOff);
}

namespace {

// Glyphs up to this many rows are drawn as columns; a taller font table
// than any the BIOS sets up goes row by row.
constexpr uint16_t MaxColumnRows = 32;

// The glyph's rows one by one, as the adapter takes them: the font byte is
// read for each row, which matters only when the table lies where reading
// it is not plain memory (the adapter's window, whose reads load the
// latches).
void GlyphRowByRow(uint16_t at, unsigned s, FarPtr font, uint16_t glyph, uint16_t height,
                   uint8_t value) {
  for (uint16_t i = 0; i < height; ++i) {
    const uint8_t bits = PeekB(font.segment, glyph);
    if (s == 0) {
      SetGc(GcBitMask, bits);
      Touch(at, value);
    } else {
      SetGc(GcBitMask, static_cast<uint8_t>(bits >> s));
      Touch(at, value);
      // The right half goes into the next byte, which for the window's last
      // byte is its first.
      SetGc(GcBitMask, static_cast<uint8_t>(bits << (8 - s)));
      Touch(static_cast<uint16_t>(at + 1), value);
    }
    at = static_cast<uint16_t>(at + BytesPerRow);
    glyph = static_cast<uint16_t>(glyph + 1);
  }
}

// The glyph's rows as one column of bytes, or two when it is not
// byte-aligned, each byte under its own row's Bit Mask. A left byte and a
// right byte are never the same byte (with an even number of bytes to a row
// they lie an odd distance apart), so
// drawing the left column before the right one changes the same pixels as
// going row by row, and the right column's last byte, read last, leaves the
// latches and the Bit Mask as the row-by-row order would.
void GlyphColumns(uint16_t at, unsigned s, const uint8_t* rows, uint16_t height, uint8_t value) {
  if (s == 0) {
    VgaTouchMaskedColumn(at, height, BytesPerRow, rows, value);
    return;
  }
  std::array<uint8_t, MaxColumnRows> left{};
  std::array<uint8_t, MaxColumnRows> right{};
  for (uint16_t i = 0; i < height; ++i) {
    left[i] = static_cast<uint8_t>(rows[i] >> s);
    right[i] = static_cast<uint8_t>(rows[i] << (8 - s));
  }
  VgaTouchMaskedColumn(at, height, BytesPerRow, left.data(), value);
  VgaTouchMaskedColumn(static_cast<uint16_t>(at + 1), height, BytesPerRow, right.data(), value);
}

}  // namespace

void DrawChar(uint16_t c, int16_t x, int16_t y, uint16_t colour) {
  const uint16_t height = CharHeight();
  if (OutsideDrawingBounds(x, y, static_cast<int16_t>(x + 7), static_cast<int16_t>(y + height - 1))) {
    return;
  }
  // Interrupt vector 43h points at the graphics character table.
  const FarPtr font = GetDataVector(FontVector);
  // The glyph's start is an 8 by 8 bit product of the low bytes.
  const auto glyphStart =
      static_cast<uint16_t>(static_cast<uint8_t>(c) * static_cast<uint8_t>(height));
  const auto glyph = static_cast<uint16_t>(font.offset + glyphStart);

  // Write mode 2 spreads each bit of the colour over its plane, so one write
  // reaches all four planes; read mode 1 with no colour cared about makes
  // every read a plain latch load.
  SetGc(GcMode, 0x0A);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
  SetGc(GcDontCare, 0x00);

  const unsigned s = static_cast<uint16_t>(x) & 7;
  const PixelPlace place = PixelAddress(x, y);
  const uint16_t at = WindowOffset(place.segment, place.offset);
  const auto value = static_cast<uint8_t>(colour);
  const bool columns = height <= MaxColumnRows && BytesPerRow % 2 == 0;
  const uint8_t* rows = columns ? PlainBytes(font.segment, glyph, height) : nullptr;
  if (rows != nullptr) {
    GlyphColumns(at, s, rows, height, value);
  } else {
    GlyphRowByRow(at, s, font, glyph, height, value);
  }

  SetGc(GcBitMask, 0xFF);
  SetGc(GcMode, 0x00);
  SetGc(GcFunction, 0x00);
  SetGc(GcDontCare, 0x0F);
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  // Every character advances exactly 8 pixels; nothing is measured or wrapped.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto cx = static_cast<int16_t>(x + 8 * i);
    DrawChar(static_cast<uint8_t>(text[i]), cx, y, DrawColor);
  }
}

uint16_t TextWidth(std::string_view text) {
  return static_cast<uint16_t>(8 * text.size());
}

uint16_t TextHeight(std::string_view /*text*/) {
  return CharHeight();
}
