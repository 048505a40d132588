#include "graphics/text.h"

#include "graphics/adapter.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "platform/memory.h"

uint16_t CharHeight() {
  return PeekW(BiosDataSeg, CharHeightOff);
}

void DrawChar(uint16_t c, int16_t x, int16_t y, uint16_t colour) {
  const uint16_t height = CharHeight();
  // Interrupt vector 43h points at the graphics character table.
  const FarPtr font = GetDataVector(FontVector);
  // The glyph's start is an 8 by 8 bit product of the low bytes.
  const auto glyphStart =
      static_cast<uint16_t>(static_cast<uint8_t>(c) * static_cast<uint8_t>(height));
  uint16_t glyph = static_cast<uint16_t>(font.offset + glyphStart);

  // Write mode 2 spreads each bit of the colour over its plane, so one write
  // reaches all four planes; read mode 1 with no colour cared about makes
  // every read a plain latch load.
  SetGc(GcMode, 0x0A);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
  SetGc(GcDontCare, 0x00);

  const unsigned s = static_cast<uint16_t>(x) & 7;
  const PixelPlace place = PixelAddress(x, y);
  uint16_t at = WindowOffset(place.segment, place.offset);
  const auto value = static_cast<uint8_t>(colour);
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
