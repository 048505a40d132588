#include "graphics/text.h"

#include <algorithm>
#include <array>
#include <climits>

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

// Glyphs up to this many rows are drawn in one batch; a taller font table
// than any the BIOS sets up goes row by row.
constexpr uint16_t MaxBatchRows = 32;

// Where the glyphs are: the graphics character table that interrupt vector
// 43h points at, and the rows of a character. Neither lies in the adapter's
// window, so drawing cannot change them, and a string reads them once.
struct TextFont {
  FarPtr table;
  uint16_t height = 0;
};

TextFont CurrentFont() {
  return {GetDataVector(FontVector), CharHeight()};
}

// Write mode 2 spreads each bit of the colour over its plane, so one write
// reaches all four planes; read mode 1 with no colour cared about makes
// every read a plain latch load.
void BeginText() {
  SetGc(GcMode, 0x0A);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
  SetGc(GcDontCare, 0x00);
}

void EndText() {
  SetGc(GcBitMask, 0xFF);
  SetGc(GcMode, 0x00);
  SetGc(GcFunction, 0x00);
  SetGc(GcDontCare, 0x0F);
}

// The glyph's rows one by one, as the adapter takes them: the font byte is
// read for each row, which matters only when the table lies where reading
// it is not plain memory (the adapter's window, whose reads load the
// latches).
void GlyphRowByRow(uint16_t at, unsigned s, FarPtr table, uint16_t glyph, uint16_t height,
                   uint8_t value) {
  for (uint16_t i = 0; i < height; ++i) {
    const uint8_t bits = PeekB(table.segment, glyph);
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

// Character c's glyph with its top-left at (x, y), under the registers
// BeginText sets. Each glyph row is one screen byte, or two when the glyph
// is not byte-aligned, under the row's bits as the Bit Mask: a column of
// the screen, read from the font table in one go.
void DrawGlyph(const TextFont& font, uint16_t c, int16_t x, int16_t y, uint8_t value) {
  const uint16_t height = font.height;
  // The glyph's start is an 8 by 8 bit product of the low bytes.
  const auto glyphStart =
      static_cast<uint16_t>(static_cast<uint8_t>(c) * static_cast<uint8_t>(height));
  const auto glyph = static_cast<uint16_t>(font.table.offset + glyphStart);
  const unsigned s = static_cast<uint16_t>(x) & 7;
  const PixelPlace place = PixelAddress(x, y);
  const uint16_t at = WindowOffset(place.segment, place.offset);
  const uint8_t* rows =
      height <= MaxBatchRows ? PlainBytes(font.table.segment, glyph, height) : nullptr;
  if (rows == nullptr) {
    GlyphRowByRow(at, s, font.table, glyph, height, value);
    return;
  }
  VgaTouchMaskedColumn(at, height, BytesPerRow, rows, s, value);
}

// Whether a glyph at (x, y) may be left out (bounds.h).
bool GlyphOutside(const TextFont& font, int16_t x, int16_t y) {
  return OutsideDrawingBounds(x, y, static_cast<int16_t>(x + 7),
                              static_cast<int16_t>(y + font.height - 1));
}

}  // namespace

void DrawChar(uint16_t c, int16_t x, int16_t y, uint16_t colour) {
  const TextFont font = CurrentFont();
  if (GlyphOutside(font, x, y)) return;
  BeginText();
  DrawGlyph(font, c, x, y, static_cast<uint8_t>(colour));
  EndText();
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  // An empty string draws nothing and leaves the registers alone.
  if (text.empty()) return;
  // Each character is drawn as DrawChar draws it. The registers it sets and
  // puts back are the same for all of them, so they are set once for the
  // string: only the pixels are seen, and they are the same. A string that
  // may be left out whole writes no register, as its characters would not.
  const TextFont font = CurrentFont();
  const auto last = static_cast<int32_t>(8 * (text.size() - 1));
  const auto right = static_cast<int16_t>(x + last + 7);
  if (OutsideDrawingBounds(x, y, right, static_cast<int16_t>(y + font.height - 1))) return;
  BeginText();
  // With the whole font table in plain memory and the characters at
  // columns that do not wrap around, the glyphs lie in neighbouring bytes
  // of video memory and go to the adapter a piece of the string at a time.
  const uint8_t* table = font.height <= MaxBatchRows
                             ? PlainBytes(font.table.segment, font.table.offset, 256u * font.height)
                             : nullptr;
  if (table == nullptr || x < 0 || x + last > INT16_MAX) {
    // Every character advances exactly 8 pixels; nothing is measured or
    // wrapped.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto cx = static_cast<int16_t>(x + 8 * i);
      if (GlyphOutside(font, cx, y)) continue;
      DrawGlyph(font, static_cast<uint8_t>(text[i]), cx, y, static_cast<uint8_t>(DrawColor));
    }
    EndText();
    return;
  }
  constexpr std::size_t PieceCharacters = 64;
  std::array<const uint8_t*, PieceCharacters> glyphs{};
  for (std::size_t start = 0; start < text.size(); start += PieceCharacters) {
    const std::size_t count = std::min(PieceCharacters, text.size() - start);
    const auto px = static_cast<int16_t>(x + 8 * start);
    for (std::size_t i = 0; i < count; ++i) {
      const auto c = static_cast<uint8_t>(text[start + i]);
      // The same 8 by 8 bit product as DrawGlyph's; a glyph that may be
      // left out has no rows.
      const bool outside = GlyphOutside(font, static_cast<int16_t>(px + 8 * i), y);
      glyphs[i] = outside ? nullptr : table + c * static_cast<uint8_t>(font.height);
    }
    const PixelPlace place = PixelAddress(px, y);
    VgaTouchMaskedColumns(WindowOffset(place.segment, place.offset), font.height, BytesPerRow,
                          glyphs.data(), static_cast<uint32_t>(count),
                          static_cast<uint16_t>(px) & 7u, static_cast<uint8_t>(DrawColor));
  }
  EndText();
}

uint16_t TextWidth(std::string_view text) {
  return static_cast<uint16_t>(8 * text.size());
}

uint16_t TextHeight(std::string_view /*text*/) {
  return CharHeight();
}
