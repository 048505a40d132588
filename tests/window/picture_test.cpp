// The window's picture: the screen through the palette, the pointer over it
// exactly while the driver shows it, and the low mode stretched to 4:3.
#include "host/sdl/picture.h"

#include <gtest/gtest.h>

#include "host/sdl/viewport.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mousedrv.h"
#include "platform/vga.h"

namespace {

class WindowPicture : public ::testing::Test {
 protected:
  void SetUp() override { ResetMachine(); }
  void TearDown() override { ResetMachine(); }

  static void SetMode(uint16_t mode) {
    Regs r;
    r.ax = mode;
    Int10(r);
  }
  static void Mouse(uint16_t function) {
    Regs r;
    r.ax = function;
    Int33(r);
  }
  // Colour 15 on every pixel of screen row y (registers at rest write all
  // four planes).
  static void WhiteRow(int y) {
    for (int b = 0; b < 80; ++b) PokeB(VideoSeg, static_cast<uint16_t>(y * 80 + b), 0xFF);
  }
  static uint32_t At(const Picture& p, int x, int y) { return p.pixels[y * 640 + x] & 0xFFFFFF; }

  Picture picture;
};

TEST_F(WindowPicture, ThePointerIsOverThePictureExactlyWhileTheDriverShowsIt) {
  SetMode(0x12);
  Mouse(0x0000);  // reset: hidden, at the centre
  SetMouse(100, 50, 0);
  ComposePicture(picture);
  EXPECT_EQ(At(picture, 100, 50), 0x000000u);
  EXPECT_EQ(At(picture, 101, 53), 0x000000u);  // screen colour 0 under the hidden pointer

  Mouse(0x0001);
  EXPECT_TRUE(PictureOutOfDate(picture));
  ComposePicture(picture);
  EXPECT_FALSE(PictureOutOfDate(picture));
  EXPECT_EQ(At(picture, 101, 53), 0xFFFFFFu);  // the arrow's white inside
  // Drawn over the picture, never into video memory.
  EXPECT_EQ(PixelAt(101, 53), 0);

  // A show at the shown level does not count; one hide hides it.
  Mouse(0x0001);
  Mouse(0x0002);
  EXPECT_TRUE(PictureOutOfDate(picture));
  ComposePicture(picture);
  EXPECT_EQ(At(picture, 101, 53), 0x000000u);

  // Moves matter only while the pointer shows.
  SetMouse(300, 300, 0);
  EXPECT_FALSE(PictureOutOfDate(picture));
  Mouse(0x0001);
  ComposePicture(picture);
  SetMouse(301, 300, 0);
  EXPECT_TRUE(PictureOutOfDate(picture));
}

TEST_F(WindowPicture, ChangesToVideoMemoryAndTheModeMakeItOutOfDate) {
  EXPECT_TRUE(PictureOutOfDate(picture));
  ComposePicture(picture);  // text mode: black, nothing to show
  EXPECT_EQ(At(picture, 0, 0), 0x000000u);
  SetMode(0x12);
  EXPECT_TRUE(PictureOutOfDate(picture));
  ComposePicture(picture);
  WhiteRow(7);
  EXPECT_TRUE(PictureOutOfDate(picture));
  ComposePicture(picture);
  EXPECT_EQ(At(picture, 0, 7), 0xFFFFFFu);
  EXPECT_EQ(At(picture, 639, 7), 0xFFFFFFu);
  EXPECT_EQ(At(picture, 0, 8), 0x000000u);
  SetMode(0x10);
  EXPECT_TRUE(PictureOutOfDate(picture));
}

// In the 640 x 350 mode the picture holds the screen's 350 rows as they
// are; the stretch to 4:3 is the drawing's (stretch_test.cpp).
TEST_F(WindowPicture, TheLowModeKeepsItsOwnRows) {
  SetMode(0x10);
  WhiteRow(0);
  WhiteRow(200);
  WhiteRow(349);
  ComposePicture(picture);
  ASSERT_EQ(PictureRows(picture), 350);
  for (int row = 0; row < 350; ++row) {
    const bool white = row == 0 || row == 200 || row == 349;
    ASSERT_EQ(At(picture, 320, row), white ? 0xFFFFFFu : 0x000000u) << "row " << row;
  }
  SetMode(0x12);
  ComposePicture(picture);
  EXPECT_EQ(PictureRows(picture), 480);
  SetMode(0x03);
  ComposePicture(picture);
  EXPECT_EQ(PictureRows(picture), 480);  // black, the picture's whole height
}

// A picture kept up to date row by row shows what a whole composition shows,
// after random drawing, pointer moves, shows and hides, in both modes; and
// a small change touches few rows.
TEST_F(WindowPicture, ChangedRowsKeepThePictureEqualToAWholeComposition) {
  for (const uint16_t mode : {0x12, 0x10}) {
    SCOPED_TRACE(mode == 0x12 ? "640 x 480" : "640 x 350");
    SetMode(mode);
    Mouse(0x0000);
    Mouse(0x0001);
    const int height = mode == 0x12 ? 480 : 350;
    Picture kept;
    Picture whole;
    ComposePicture(kept);
    EXPECT_EQ(kept.changed.Rows(), height);
    uint32_t seed = 3;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % n;
    };
    for (int i = 0; i < 300; ++i) {
      switch (next(4)) {
        case 0:
          SetMouse(static_cast<int>(next(640)), static_cast<int>(next(height)), 0);
          break;
        case 1:
          Mouse(next(2) == 0 ? 0x0001 : 0x0002);
          break;
        default:
          PokeB(VideoSeg, static_cast<uint16_t>(next(80 * height)), static_cast<uint8_t>(next(256)));
          break;
      }
      ComposePicture(kept);
      ComposeWholePicture(whole);
      ASSERT_TRUE(kept.pixels == whole.pixels) << "step " << i;
    }
    // One byte written: its row alone.
    ComposePicture(kept);
    PokeB(VideoSeg, 100 * 80 + 3, 0x5A);
    ComposePicture(kept);
    EXPECT_EQ(kept.changed.Rows(), 1);
  }
}

}  // namespace
