#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "platform/runtime.h"

namespace {

class ImageTest : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override { StartGraphics(GetParam()); }

  // A buffer of ImageSize bytes, every byte a sentinel, so a write past the
  // image's end shows.
  static std::vector<uint8_t> BufferFor(int x1, int y1, int x2, int y2) {
    return std::vector<uint8_t>(ImageSize(x1, y1, x2, y2), 0xA5);
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, ImageTest, ::testing::Values(Mode640x350, Mode640x480),
                         ModeName);

TEST(ImageSizeTest, CountsFourPlanesOfWholeBytesPlusHeaderAndSpare) {
  struct Case {
    int16_t x1, y1, x2, y2;
    uint32_t size;
  };
  const Case cases[] = {
      {0, 0, 7, 0, 10}, {0, 0, 8, 0, 14},         {3, 0, 12, 1, 22},
      {5, 5, 5, 5, 10}, {0, 0, 639, 479, 153606}, {0, 0, 639, 349, 112006},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size)
        << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST(ImageSizeTest, BufferForALargeRectangleGetsTheWholeSize) {
  ResetMachine();
  ImageBuffer image = NewImageBuffer(0, 0, 639, 479);
  EXPECT_EQ(image.size, 153606u);
  EXPECT_EQ(HeapBytesInUse(), 153606u);
  DisposeImageBuffer(image);
  EXPECT_EQ(image.data, nullptr);
  EXPECT_EQ(HeapBytesInUse(), 0u);
}

TEST_P(ImageTest, GetImageWritesHeaderThenPlaneBlocksAndLeavesTheSpareByte) {
  // Inside the rectangle (3,0)-(12,1): colour 8 at its first pixel, 1 at its
  // last in row 0, 15 at its second pixel in row 1. Just outside it, white
  // pixels that must not leak in.
  PokePixel(3, 0, 8);
  PokePixel(12, 0, 1);
  PokePixel(4, 1, 15);
  PokePixel(2, 0, 15);
  PokePixel(13, 0, 15);
  PokePixel(13, 1, 15);
  std::vector<uint8_t> buffer = BufferFor(3, 0, 12, 1);
  ASSERT_EQ(buffer.size(), 22u);
  GetImage(3, 0, 12, 1, buffer.data());
  const std::vector<uint8_t> expected = {
      2,    0,    2,    0,    0xC0,  // h, n, m
      0x80, 0x00, 0x40, 0x00,        // plane 3: rows 0 and 1
      0x00, 0x00, 0x40, 0x00,        // plane 2
      0x00, 0x00, 0x40, 0x00,        // plane 1
      0x00, 0x40, 0x40, 0x00,        // plane 0
      0xA5,                          // spare byte, untouched
  };
  EXPECT_EQ(buffer, expected);
}

// PutImage takes each row's bytes one at a time, so it needs nothing past the
// image data: a buffer cut just before the spare byte is enough, shifted or
// not. (Under AddressSanitizer a read of the missing byte stops the test.)
TEST_P(ImageTest, PutImageReadsNothingPastTheImageData) {
  FillScreenWithNoise();
  for (int16_t x : {0, 3}) {
    std::vector<uint8_t> saved = BufferFor(8, 4, 12, 6);  // n = 1
    GetImage(8, 4, 12, 6, saved.data());
    const std::vector<uint8_t> cut(saved.begin(), saved.end() - 1);
    const PlaneSnapshot before = SnapshotPlanes();
    PutImage(x, 40, cut.data(), PutCopy);
    for (int r = 0; r < 3; ++r) {
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PixelAt(x + i, 40 + r), SnapshotPixel(before, 8 + i, 4 + r));
      }
    }
  }
}

TEST_P(ImageTest, SaveThenPutRestoresTheScreenAtEveryAlignment) {
  const int maxY = MaxY;
  for (int width : {1, 5, 8, 10, 16, 31}) {
    for (int align = 0; align < 8; ++align) {
      SCOPED_TRACE(testing::Message() << "width " << width << " x mod 8 = " << align);
      FillScreenWithNoise(static_cast<uint32_t>(width * 8 + align));
      const PlaneSnapshot before = SnapshotPlanes();
      const auto x1 = static_cast<int16_t>(40 + align);
      const auto x2 = static_cast<int16_t>(x1 + width - 1);
      const auto y1 = static_cast<int16_t>(maxY - 20);
      const auto y2 = static_cast<int16_t>(maxY);
      std::vector<uint8_t> buffer = BufferFor(x1, y1, x2, y2);
      GetImage(x1, y1, x2, y2, buffer.data());
      EXPECT_EQ(buffer.back(), 0xA5);
      SetFillStyle(1, 6);
      Bar(x1, y1, x2, y2);
      PutImage(x1, y1, buffer.data(), PutCopy);
      EXPECT_EQ(ChangedPixels(before), 0);
    }
  }
}

TEST_P(ImageTest, InvertedPutTurnsEachColourIntoFifteenMinusItAndBack) {
  struct Case {
    int16_t x, width;
  };
  // Aligned whole bytes, and a 10-pixel image at x = 5 whose neighbours in
  // its first and last bytes (pixels 0-4 and 15) must keep their colours.
  for (const Case c : {Case{8, 16}, Case{5, 10}, Case{3, 31}}) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " width " << c.width);
    FillScreenWithNoise(c.x);
    const PlaneSnapshot before = SnapshotPlanes();
    const auto x2 = static_cast<int16_t>(c.x + c.width - 1);
    std::vector<uint8_t> buffer = BufferFor(c.x, 0, x2, 20);
    GetImage(c.x, 0, x2, 20, buffer.data());
    PutImage(c.x, 0, buffer.data(), PutInvert);
    // 15 - c differs from c for every colour, so every pixel of the image changes.
    EXPECT_EQ(ChangedPixels(before), c.width * 21);
    for (int y = 0; y <= 21; ++y) {
      for (int x = 0; x < c.x + c.width + 8; ++x) {
        const uint8_t old = SnapshotPixel(before, x, y);
        const bool inside = x >= c.x && x <= x2 && y <= 20;
        ASSERT_EQ(PixelAt(x, y), inside ? 15 - old : old) << "(" << x << ", " << y << ")";
      }
    }
    PutImage(c.x, 0, buffer.data(), PutCopy);
    EXPECT_EQ(ChangedPixels(before), 0);
  }
}

TEST_P(ImageTest, ImageSavedAtOneAlignmentShowsTheSamePixelsAtAnother) {
  struct Case {
    int16_t from, to, width;
  };
  const Case cases[] = {{3, 16, 10}, {16, 3, 10}, {5, 10, 23}, {0, 7, 17}, {6, 6, 1}, {7, 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " width " << c.width);
    FillScreenWithNoise(c.from * 31u + c.to);
    const PlaneSnapshot before = SnapshotPlanes();
    const auto x2 = static_cast<int16_t>(c.from + c.width - 1);
    std::vector<uint8_t> buffer = BufferFor(c.from, 10, x2, 14);
    GetImage(c.from, 10, x2, 14, buffer.data());
    PutImage(c.to, 100, buffer.data(), PutCopy);
    for (int r = 0; r < 5; ++r) {
      for (int i = -1; i <= c.width; ++i) {
        const int x = c.to + i;
        if (x < 0) continue;
        const bool inside = i >= 0 && i < c.width;
        const uint8_t want =
            inside ? SnapshotPixel(before, c.from + i, 10 + r) : SnapshotPixel(before, x, 100 + r);
        ASSERT_EQ(PixelAt(x, 100 + r), want) << "image pixel " << i << " row " << r;
      }
    }
    EXPECT_LE(ChangedPixels(before), 5 * c.width);
  }
}

}  // namespace
