/*
 * Checks how starting and closing graphics changes the BIOS video mode, the screen limits, the
 * palette and the drawing state. The tests share global state, so the fixture resets the machine
 * and the graphics variables, then records the start-up mode that CloseGraphics later returns to.
 * Most tests then call InitGraphics and compare those globals and the emulated adapter with fixed
 * values.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/bios.h"
#include "platform/memory.h"

namespace {

class ModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachine();
    ResetGraphics();
    SaveVideoMode();
  }
};

// On a refusal, maxY and biosMode hold the start-up values, 349 and 0x03, because a failed start
// must change neither.
struct InitCase {
  int16_t driver;
  int16_t mode;
  int16_t result;
  int16_t maxY;
  uint8_t biosMode;
};

TEST_F(ModeTest, InitGraphicsChecksDriverThenModeAndSetsTheMode) {
  // Driver 4 with mode 3 is wrong on both counts and expects -4, not -10, which proves the driver
  // is checked first.
  const InitCase cases[] = {
      {9, 2, 0, 479, 0x12},   {3, 2, 0, 479, 0x12},   {9, 1, 0, 349, 0x10},
      {3, 1, 0, 349, 0x10},   {4, 2, -4, 349, 0x03},  {0, 1, -4, 349, 0x03},
      {9, 0, -10, 349, 0x03}, {9, 3, -10, 349, 0x03}, {4, 3, -4, 349, 0x03},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    // All cases run in one fixture instance, so without this reset a successful case would leave
    // its mode and MaxY to the next.
    SetUp();
    // A byte of video memory that a mode set would clear.
    VgaWrite(1234, 0x5A);
    int16_t driver = c.driver;
    int16_t mode = c.mode;
    InitGraphics(driver, mode, "");
    EXPECT_EQ(GraphResult, c.result);
    EXPECT_EQ(MaxX, 639);
    EXPECT_EQ(MaxY, c.maxY);
    EXPECT_EQ(BiosVideoMode(), c.biosMode);
    EXPECT_EQ(GraphicsActive, c.result == 0);
    EXPECT_EQ(Vga.planes[1234] == 0, c.result == 0) << "mode set clears, refusal leaves alone";
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    if (c.result == 0) {
      for (std::size_t i = 0; i < PaletteTable.size(); ++i) {
        EXPECT_EQ(Vga.palette[i], PaletteTable[i]) << "palette register " << i;
      }
    }
  }
}

TEST_F(ModeTest, PaletteShowsBrownAtSixAndBrightColoursFromEight) {
  EXPECT_EQ(EgaColorToRgb(PaletteTable[6]) & 0xFFFFFF, 0xAA5500u);
  EXPECT_EQ(EgaColorToRgb(PaletteTable[8]) & 0xFFFFFF, 0x555555u);
  EXPECT_EQ(EgaColorToRgb(PaletteTable[15]) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(EgaColorToRgb(PaletteTable[16]) & 0xFFFFFF, 0u) << "black border";
}

TEST_F(ModeTest, StartUpValuesHoldBeforeAnyInit) {
  EXPECT_EQ(MaxX, 639);
  EXPECT_EQ(MaxY, 349);
  EXPECT_EQ(GraphResult, 0);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(FillColor, 15);
  EXPECT_EQ(WriteMode, 0);
  EXPECT_EQ(SavedVideoMode, 0x03);
  EXPECT_EQ(SavedVideoPage, 0);
}

TEST_F(ModeTest, CloseGraphicsRestoresStartUpModeAndPageOnlyWhenActive) {
  // Before any InitGraphics: nothing happens.
  CloseGraphics();
  EXPECT_EQ(BiosVideoMode(), 0x03);

  // Start-up on display page 1.
  Regs page;
  // AH = 05h selects the display page and AL = 1 is its number. SaveVideoMode has to follow, or
  // page 0 would stay recorded.
  page.ax = 0x0501;
  Int10(page);
  SaveVideoMode();
  ASSERT_EQ(SavedVideoPage, 1);

  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
  ASSERT_EQ(BiosVideoMode(), 0x12);
  CloseGraphics();
  EXPECT_EQ(BiosVideoMode(), 0x03);
  EXPECT_EQ(BiosVideoPage(), 1);
  EXPECT_FALSE(GraphicsActive);

  // A second close is a no-op even if someone changed the mode since.
  Regs set;
  // AH = 00h sets a mode, here 12h, behind the library's back.
  set.ax = 0x0012;
  Int10(set);
  CloseGraphics();
  EXPECT_EQ(BiosVideoMode(), 0x12);

  // Graphics can start again, and closing again goes back to the start-up
  // mode, not to the one in force at the second InitGraphics.
  mode = 1;
  InitGraphics(driver, mode, "");
  EXPECT_EQ(BiosVideoMode(), 0x10);
  CloseGraphics();
  EXPECT_EQ(BiosVideoMode(), 0x03);
}

TEST_F(ModeTest, DrawingStateSurvivesModeChanges) {
  SetColor(4);
  SetFillStyle(1, 9);
  SetWriteMode(24);
  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
  CloseGraphics();
  EXPECT_EQ(GetColor(), 4);
  EXPECT_EQ(FillColor, 9);
  EXPECT_EQ(WriteMode, 24);
}

}  // namespace
