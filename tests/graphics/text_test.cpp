/*
 * Checks character and string drawing pixel by pixel against the font in emulated memory, in both
 * graphics modes. The fixture starts the mode given by the test parameter, and its glyph helpers
 * read the font independently of DrawChar, so expected pixels don't come from the code under test.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/memory.h"

namespace {

class TextTest : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override { StartGraphics(GetParam()); }

  // Row i of character c's glyph, read from the font the BIOS points at.
  static uint8_t GlyphRow(uint8_t c, int i) {
    // An interrupt vector takes four bytes, offset word first, so vector 43h lies at 0000:010C.
    // Glyphs follow each other at CharHeight() bytes apiece: with 14 rows, row 2 of 'W' (87) is at
    // off + 87 * 14 + 2 = off + 1220.
    const uint16_t off = PeekW(0, 0x43 * 4);
    const uint16_t seg = PeekW(0, 0x43 * 4 + 2);
    return PeekB(seg, static_cast<uint16_t>(off + c * CharHeight() + i));
  }

  // Bit 7 is the leftmost column, so j = 0 shifts by 7.
  static bool GlyphBit(uint8_t c, int i, int j) { return (GlyphRow(c, i) >> (7 - j)) & 1; }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TextTest, ::testing::Values(Mode640x350, Mode640x480),
                         ModeName);

TEST_P(TextTest, CharacterHeightComesFromTheBiosForTheMode) {
  const uint16_t rows = GetParam() == Mode640x350 ? 14 : 16;
  EXPECT_EQ(CharHeight(), rows);
  EXPECT_EQ(TextHeight(""), rows);
  EXPECT_EQ(TextHeight("Wg"), rows);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("ORDER"), 40);
}

// Drawn on a noisy screen, a character sets exactly its glyph's pixels and
// leaves every other pixel, including those sharing its bytes, alone.
TEST_P(TextTest, DrawCharSetsOnlyTheGlyphPixelsAtAnyAlignment) {
  for (int16_t x : {16, 17, 21, 23}) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    FillScreenWithNoise(x);
    const PlaneSnapshot before = SnapshotPlanes();
    DrawChar(0x100 + 'W', x, 30, 13);  // only the low byte picks the glyph
    int glyphPixels = 0;
    for (int i = 0; i < CharHeight(); ++i) {
      for (int j = 0; j < 8; ++j) {
        const bool set = GlyphBit('W', i, j);
        glyphPixels += set;
        ASSERT_EQ(PixelAt(x + j, 30 + i), set ? 13 : SnapshotPixel(before, x + j, 30 + i))
            << "row " << i << " column " << j;
      }
    }
    ASSERT_GT(glyphPixels, 0);
    // An upper bound, since a glyph pixel whose noise was already colour 13 doesn't count as
    // changed.
    EXPECT_LE(ChangedPixels(before), glyphPixels);
  }
}

TEST_P(TextTest, XorCharacterTwiceAndBlankCharacterLeaveTheScreen) {
  FillScreenWithNoise();
  const PlaneSnapshot before = SnapshotPlanes();
  WriteMode = 24;
  DrawChar('A', 101, 40, 15);
  EXPECT_GT(ChangedPixels(before), 0);
  DrawChar('A', 101, 40, 15);
  EXPECT_EQ(ChangedPixels(before), 0);
  WriteMode = 0;
  DrawChar(' ', 101, 40, 15);
  EXPECT_EQ(ChangedPixels(before), 0);
}

TEST_P(TextTest, OutTextXYAdvancesEightPixelsPerCharacterInDrawColor) {
  SetColor(10);
  OutTextXY(100, 20, "CANCEL");
  const char* text = "CANCEL";
  // The scan adds a margin of two rows and four columns around the text to catch stray pixels.
  for (int y = 18; y < 20 + CharHeight() + 2; ++y) {
    for (int x = 96; x < 152; ++x) {
      const int i = (x - 100) / 8;
      const int row = y - 20;
      const bool inGlyph = x >= 100 && x < 148 && row >= 0 && row < CharHeight();
      // inGlyph must come first: at x = 148, i is 6, past the last letter.
      const bool set = inGlyph && GlyphBit(static_cast<uint8_t>(text[i]), row, (x - 100) % 8);
      ASSERT_EQ(PixelAt(x, y), set ? 10 : 0) << "(" << x << ", " << y << ")";
    }
  }
  const PlaneSnapshot before = SnapshotPlanes();
  OutTextXY(0, 0, "");
  EXPECT_EQ(ChangedPixels(before), 0);
}

}  // namespace
