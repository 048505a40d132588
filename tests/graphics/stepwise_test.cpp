// Lines, bars, characters and images against a reference in this file that
// follows each register procedure step by step: one register output per
// step and one read-modify-write (or plain read or write) per byte. The
// layer may draw in batches and in another order, but it must leave the
// adapter exactly as the steps do: planes, latches, raw and derived
// register values and the rows noted as written. The cases are drawn from
// a seeded generator over partial and whole bytes, every alignment, all
// four write functions, both character heights and places where the
// drawing runs past the end of the 64 KiB window into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "graphics/adapter.h"
#include "platform/memory.h"
#include "support/adapter_state.h"

namespace stepwise {

void BeginLine(uint16_t colour) {
  SetGc(GcSetReset, static_cast<uint8_t>(colour));
  SetGc(GcEnableSetReset, 0x0F);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
}

void EndLine() {
  SetGc(GcSetReset, 0x00);
  SetGc(GcEnableSetReset, 0x00);
  SetGc(GcFunction, 0x00);
  SetGc(GcBitMask, 0xFF);
}

uint16_t ByteOf(int16_t x, int16_t y) {
  const PixelPlace place = PixelAddress(x, y);
  return WindowOffset(place.segment, place.offset);
}

// Coordinates are on the screen's columns, so b1 and b2 are plain byte
// numbers.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
  BeginLine(colour);
  if (x2 - x1 == 0) {
    const int16_t y = std::min(y1, y2);
    const int16_t yEnd = std::max(y1, y2);
    uint16_t at = ByteOf(x1, y);
    SetGc(GcBitMask, static_cast<uint8_t>(1u << PixelAddress(x1, y).shift));
    for (int32_t i = 0; i < int32_t{yEnd} - y + 1; ++i) {
      Touch(at, 0xFF);
      at = static_cast<uint16_t>(at + BytesPerRow);
    }
  } else {
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    if (y2 - y1 == 0) {
      uint16_t at = ByteOf(x1, y1);
      const int b1 = x1 / 8;
      const int b2 = x2 / 8;
      const auto left = static_cast<uint8_t>(0xFF >> (x1 % 8));
      const auto right = static_cast<uint8_t>(0xFF << (7 - x2 % 8));
      auto touchWhole = [&at](int count) {
        for (int i = 0; i < count; ++i) {
          Touch(at, 0xFF);
          at = static_cast<uint16_t>(at + 1);
        }
      };
      if (x1 % 8 == 0) {
        SetGc(GcBitMask, 0xFF);
        touchWhole(b2 - b1);
        SetGc(GcBitMask, right);
        Touch(at, 0xFF);
      } else if (b1 == b2) {
        SetGc(GcBitMask, static_cast<uint8_t>(left & right));
        Touch(at, 0xFF);
      } else {
        SetGc(GcBitMask, left);
        touchWhole(1);
        SetGc(GcBitMask, 0xFF);
        touchWhole(b2 - b1 - 1);
        SetGc(GcBitMask, right);
        Touch(at, 0xFF);
      }
    }
  }
  EndLine();
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  for (uint32_t r = static_cast<uint16_t>(y1); r <= static_cast<uint16_t>(y2); ++r) {
    DrawLine(x1, static_cast<int16_t>(r), x2, static_cast<int16_t>(r), FillColor);
  }
}

void DrawChar(uint16_t c, int16_t x, int16_t y, uint16_t colour) {
  const uint16_t height = PeekW(BiosDataSeg, CharHeightOff);
  const FarPtr font = GetDataVector(FontVector);
  auto glyph =
      static_cast<uint16_t>(font.offset + static_cast<uint8_t>(c) * static_cast<uint8_t>(height));
  SetGc(GcMode, 0x0A);
  SetGc(GcFunction, static_cast<uint8_t>(WriteMode));
  SetGc(GcDontCare, 0x00);
  const unsigned s = static_cast<uint16_t>(x) & 7;
  uint16_t at = ByteOf(x, y);
  for (uint16_t i = 0; i < height; ++i) {
    const uint8_t g = PeekB(font.segment, glyph);
    SetGc(GcBitMask, static_cast<uint8_t>(g >> s));
    Touch(at, static_cast<uint8_t>(colour));
    if (s != 0) {
      SetGc(GcBitMask, static_cast<uint8_t>(g << (8 - s)));
      Touch(static_cast<uint16_t>(at + 1), static_cast<uint8_t>(colour));
    }
    at = static_cast<uint16_t>(at + BytesPerRow);
    glyph = static_cast<uint16_t>(glyph + 1);
  }
  SetGc(GcBitMask, 0xFF);
  SetGc(GcMode, 0x00);
  SetGc(GcFunction, 0x00);
  SetGc(GcDontCare, 0x0F);
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer) {
  const auto h = static_cast<uint16_t>(y2 - y1 + 1);
  const auto dx = static_cast<uint16_t>(x2 - x1);
  const auto n = static_cast<uint16_t>((dx >> 3) + 1);
  const auto m = static_cast<uint8_t>(0xFF << (7 - (dx & 7)));
  buffer[0] = static_cast<uint8_t>(h);
  buffer[1] = static_cast<uint8_t>(h >> 8);
  buffer[2] = static_cast<uint8_t>(n);
  buffer[3] = static_cast<uint8_t>(n >> 8);
  buffer[4] = m;
  const unsigned s = static_cast<uint16_t>(x1) & 7;
  uint8_t* out = buffer + 5;
  SetGc(GcMode, 0x00);
  for (int p = 3; p >= 0; --p) {
    SetGc(GcReadMap, static_cast<uint8_t>(p));
    uint16_t row = ByteOf(x1, y1);
    for (uint16_t r = 0; r < h; ++r) {
      for (uint16_t k = 0; k < n; ++k) {
        if (s == 0 && m == 0xFF) {
          *out++ = VgaRead(static_cast<uint16_t>(row + k));
        } else {
          const uint8_t here = VgaRead(static_cast<uint16_t>(row + k));
          const uint8_t next = VgaRead(static_cast<uint16_t>(row + k + 1));
          *out++ = static_cast<uint8_t>((here << s) | (next >> (8 - s)));
        }
      }
      if (s != 0 || m != 0xFF) out[-1] &= m;
      row = static_cast<uint16_t>(row + BytesPerRow);
    }
  }
}

void PutImage(int16_t x, int16_t y, const uint8_t* buffer, uint16_t mode) {
  const uint16_t h = static_cast<uint16_t>(buffer[0] | buffer[1] << 8);
  const uint16_t n = static_cast<uint16_t>(buffer[2] | buffer[3] << 8);
  const uint8_t m = buffer[4];
  const unsigned s = static_cast<uint16_t>(x) & 7;
  const unsigned t = 8 - s;
  const uint8_t* in = buffer + 5;
  SetGc(GcFunction, static_cast<uint8_t>(mode & 0x18));
  SetGc(GcMode, 0x08);
  SetGc(GcDontCare, 0x00);
  SetGc(GcBitMask, 0xFF);
  for (const uint8_t mapMask : {0x0F, 0x07, 0x03, 0x01}) {
    SetSeq(SeqMapMask, mapMask);
    uint16_t row = ByteOf(x, y);
    for (uint16_t r = 0; r < h; ++r) {
      auto B = [&](int k) -> uint8_t {
        if (k < 0 || k >= n) return 0;
        return (mode & 0x80) != 0 ? static_cast<uint8_t>(~in[k]) : in[k];
      };
      auto W = [&](int k) -> uint8_t {
        if (k < 0 || k >= n) return 0;
        return k < n - 1 ? 0xFF : m;
      };
      if (s == 0 && m == 0xFF) {
        for (int k = 0; k < n; ++k) VgaWrite(static_cast<uint16_t>(row + k), B(k));
      } else {
        const int last = s != 0 ? n : n - 1;
        for (int k = 0; k <= last; ++k) {
          SetGc(GcBitMask, static_cast<uint8_t>((W(k - 1) << t) | (W(k) >> s)));
          Touch(static_cast<uint16_t>(row + k),
                static_cast<uint8_t>((B(k - 1) << t) | (B(k) >> s)));
        }
      }
      row = static_cast<uint16_t>(row + BytesPerRow);
      in += n;
    }
  }
  SetSeq(SeqMapMask, 0x0F);
  SetGc(GcFunction, 0x00);
  SetGc(GcMode, 0x00);
  SetGc(GcDontCare, 0x0F);
  SetGc(GcBitMask, 0xFF);
}

}  // namespace stepwise

namespace {

class StepwiseTest : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override { StartGraphics(GetParam()); }

  std::mt19937 random{static_cast<uint32_t>(GetParam()) * 7919u};

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  // A row for a drawing: mostly on the screen, sometimes where its bytes run
  // past the window's end (row 819 holds its last byte) into its start.
  int16_t PickRow(int tallest) {
    if (Pick(0, 4) == 0) return static_cast<int16_t>(Pick(805, 819));
    return static_cast<int16_t>(Pick(0, std::max(0, MaxY - tallest)));
  }

  // The write functions the layer passes into Data Rotate/Function Select,
  // the rotate bits of the last one included (they do not matter with
  // Set/Reset or write mode 2).
  uint16_t PickWriteMode() {
    constexpr uint16_t modes[] = {0, 8, 16, 24, 0x1B};
    return modes[Pick(0, 4)];
  }

  // Runs `draw` through the layer and `reference` step by step from the
  // same random planes, latches and rows, and compares what they leave.
  // Whatever writes a byte must move the frame serial.
  void ExpectSameAsSteps(const std::function<void()>& draw, const std::function<void()>& reference,
                         bool writes = true) {
    for (auto& word : Vga.planes) word = static_cast<uint32_t>(random());
    Vga.latch = static_cast<uint32_t>(random());
    VgaBeginLook();
    const VgaState start = Vga;
    const uint16_t writeMode = WriteMode;
    reference();
    const VgaState expected = Vga;
    Vga = start;
    WriteMode = writeMode;
    const uint32_t serial = VgaFrameSerial;
    draw();
    EXPECT_EQ(AdapterDifference(expected, Vga), "");
    EXPECT_EQ(VgaFrameSerial != serial, writes);
  }

  // Saves (x1, y1)-(x2, y2) through the layer and step by step, which must
  // save the same, then puts it, with random contents, at (to, toRow) in
  // `mode` both ways; with `scramble`, every register is scrambled before
  // the save and before the put.
  void ExpectImageAsSteps(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t to,
                          int16_t toRow, uint16_t mode, bool scramble);
};

INSTANTIATE_TEST_SUITE_P(BothModes, StepwiseTest, ::testing::Values(Mode640x350, Mode640x480),
                         ModeName);

TEST_P(StepwiseTest, LinesAndBarsLeaveTheAdapterAsTheStepsDo) {
  for (int i = 0; i < 300; ++i) {
    WriteMode = PickWriteMode();
    const auto colour = static_cast<uint16_t>(Pick(0, 15));
    SetFillStyle(1, colour);
    const auto x1 = static_cast<int16_t>(Pick(0, 639));
    // Bars within one byte, across a few, and whole rows.
    auto x2 = static_cast<int16_t>(Pick(0, 3) == 0 ? Pick(x1 & ~7, (x1 | 7)) : Pick(0, 639));
    if (i % 25 == 0) x2 = static_cast<int16_t>(x1 < 320 ? 639 : 0);
    const int16_t y1 = PickRow(40);
    const auto y2 = static_cast<int16_t>(y1 + Pick(0, 40));
    const int kind = i % 3;
    SCOPED_TRACE(testing::Message() << "kind " << kind << " (" << x1 << ", " << y1 << ", " << x2
                                    << ", " << y2 << ") write mode " << WriteMode);
    if (kind == 0) {
      ExpectSameAsSteps([&] { Bar(x1, y1, x2, y2); }, [&] { stepwise::Bar(x1, y1, x2, y2); });
    } else if (kind == 1) {
      ExpectSameAsSteps([&] { DrawLine(x1, y2, x1, y1, colour); },
                        [&] { stepwise::DrawLine(x1, y2, x1, y1, colour); });
    } else {
      ExpectSameAsSteps([&] { DrawLine(x2, y1, x1, y1, colour); },
                        [&] { stepwise::DrawLine(x2, y1, x1, y1, colour); });
    }
    if (HasFailure()) return;
  }
}

// A rectangle is its four edges drawn as four lines, whatever the layer
// sets up once for all of them: thin ones (whose edges are single pixels or
// run back over each other) among them.
TEST_P(StepwiseTest, RectanglesLeaveTheAdapterAsTheirFourLinesDo) {
  for (int i = 0; i < 200; ++i) {
    WriteMode = PickWriteMode();
    const auto colour = static_cast<uint16_t>(Pick(0, 15));
    SetColor(colour);
    const auto x1 = static_cast<int16_t>(Pick(0, 600));
    const auto x2 = static_cast<int16_t>(x1 + Pick(0, i % 4 == 0 ? 1 : 39));
    const int16_t y1 = PickRow(40);
    const auto y2 = static_cast<int16_t>(y1 + Pick(0, i % 4 == 1 ? 1 : 39));
    SCOPED_TRACE(testing::Message() << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2
                                    << ") write mode " << WriteMode);
    ExpectSameAsSteps([&] { Rectangle(x1, y1, x2, y2); },
                      [&] {
                        stepwise::DrawLine(static_cast<int16_t>(x1 + 1), y1, x2, y1, colour);
                        stepwise::DrawLine(x2, static_cast<int16_t>(y1 + 1), x2, y2, colour);
                        stepwise::DrawLine(static_cast<int16_t>(x2 - 1), y2, x1, y2, colour);
                        stepwise::DrawLine(x1, static_cast<int16_t>(y2 - 1), x1, y1, colour);
                      });
    if (HasFailure()) return;
  }
}

TEST_P(StepwiseTest, CharactersLeaveTheAdapterAsTheStepsDo) {
  for (int i = 0; i < 300; ++i) {
    WriteMode = PickWriteMode();
    const auto c = static_cast<uint16_t>(Pick(0, 511));
    // Every alignment in turn.
    const auto x = static_cast<int16_t>(8 * Pick(0, 78) + i % 8);
    const int16_t y = PickRow(16);
    const auto colour = static_cast<uint16_t>(Pick(0, 15));
    SCOPED_TRACE(testing::Message()
                 << "character " << c << " at (" << x << ", " << y << ") write mode " << WriteMode);
    ExpectSameAsSteps([&] { DrawChar(c, x, y, colour); },
                      [&] { stepwise::DrawChar(c, x, y, colour); });
    if (HasFailure()) return;
  }
}

// A string is its characters drawn one by one, whatever the layer sets up
// once for all of them.
TEST_P(StepwiseTest, TextLeavesTheAdapterAsItsCharactersDrawnOneByOne) {
  for (int i = 0; i < 100; ++i) {
    WriteMode = PickWriteMode();
    SetColor(static_cast<uint16_t>(Pick(0, 15)));
    std::string text(static_cast<std::size_t>(Pick(0, 12)), ' ');
    for (char& c : text) c = static_cast<char>(Pick(0, 255));
    const auto x = static_cast<int16_t>(Pick(0, 639 - 8 * static_cast<int>(text.size())));
    const int16_t y = PickRow(16);
    SCOPED_TRACE(testing::Message() << text.size() << " characters at (" << x << ", " << y
                                    << ") write mode " << WriteMode);
    ExpectSameAsSteps([&] { OutTextXY(x, y, text); },
                      [&] {
                        for (std::size_t k = 0; k < text.size(); ++k) {
                          stepwise::DrawChar(static_cast<uint8_t>(text[k]),
                                             static_cast<int16_t>(x + 8 * k), y, DrawColor);
                        }
                      },
                      !text.empty());
    if (HasFailure()) return;
  }
}

// Registers as a put may find them. The layer leaves them at rest, and a
// get leaves Read Map Select at 0; anything else is there too, Set/Reset
// and Enable Set/Reset (which a put does not set, and its writes take data
// from), the Bit Mask, the Map Mask, Colour Compare and rotation among it.
void ScrambleRegisters(std::mt19937& random) {
  for (uint8_t index = 0; index <= GcBitMask; ++index) {
    SetGc(index, static_cast<uint8_t>(random()));
  }
  SetSeq(SeqMapMask, static_cast<uint8_t>(random()));
}

// Saves a rectangle and puts it, through the layer and step by step, from
// the same starting state: every shift of the saved and of the put
// rectangle in turn, widths from a pixel to nearly the screen's, whole
// bytes (put aligned, whole bytes are copied as they are), heights from one
// row, every put mode the invert flag and the functions give, registers as
// the layer leaves them or scrambled, and rows past the window's end.
void StepwiseTest::ExpectImageAsSteps(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t to,
                                      int16_t toRow, uint16_t mode, bool scramble) {
  if (scramble) ScrambleRegisters(random);
  const uint32_t size = ImageSize(x1, y1, x2, y2);
  std::vector<uint8_t> saved(size, 0xA5);
  std::vector<uint8_t> savedBySteps(size, 0xA5);
  ExpectSameAsSteps([&] { GetImage(x1, y1, x2, y2, saved.data()); },
                    [&] { stepwise::GetImage(x1, y1, x2, y2, savedBySteps.data()); }, false);
  ASSERT_EQ(saved, savedBySteps);
  // Random contents, so the bits beyond the image's edge are put too.
  std::vector<uint8_t> image = saved;
  for (std::size_t k = 5; k + 1 < image.size(); ++k) image[k] = static_cast<uint8_t>(random());
  if (scramble) ScrambleRegisters(random);
  ExpectSameAsSteps([&] { PutImage(to, toRow, image.data(), mode); },
                    [&] { stepwise::PutImage(to, toRow, image.data(), mode); });
}

TEST_P(StepwiseTest, ImagesLeaveTheAdapterAsTheStepsDo) {
  constexpr uint16_t modes[] = {PutCopy, PutInvert, 8, 16, 24, 128 | 24};
  for (int i = 0; i < 400; ++i) {
    const int putShift = i % 8;
    const int getShift = (i / 8) % 8;
    int width = 0;
    int tallest = 30;
    switch (Pick(0, 4)) {
      case 0:
        width = Pick(1, 17);
        break;
      case 1:
        width = Pick(1, 340);
        break;
      case 2:
        // Nearly the screen's width, and more rows than the layer takes
        // into its room at once.
        width = Pick(341, 632);
        tallest = 60;
        break;
      default:
        width = 8 * Pick(1, 40);
        break;
    }
    const auto x1 = static_cast<int16_t>(8 * Pick(0, (639 - width - 7) / 8) + getShift);
    const auto x2 = static_cast<int16_t>(x1 + width - 1);
    const int16_t y1 = PickRow(tallest);
    const auto y2 = static_cast<int16_t>(y1 + (Pick(0, 3) == 0 ? 0 : Pick(0, tallest)));
    const auto to = static_cast<int16_t>(8 * Pick(0, (639 - width - 7) / 8) + putShift);
    const int16_t toRow = PickRow(tallest);
    const uint16_t mode = modes[Pick(0, 5)];
    const int registers = Pick(0, 2);
    SCOPED_TRACE(testing::Message() << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2
                                    << ") put at (" << to << ", " << toRow << ") mode " << mode
                                    << (registers == 0 ? ", registers scrambled" : ""));
    ExpectImageAsSteps(x1, y1, x2, y2, to, toRow, mode, registers == 0);
    if (HasFailure()) return;
  }
}

// Images none of the toolkit's callers make: rows wider than the screen,
// whose bytes the next row reaches again, and more rows than the window
// holds, which come round onto bytes of the first ones (a row 819 rows on
// starts 16 bytes before). Saved from places off the
// screen, and put from headers written for them.
TEST_P(StepwiseTest, OversizedImagesLeaveTheAdapterAsTheStepsDo) {
  constexpr uint16_t modes[] = {PutCopy, PutInvert, 24};
  for (int i = 0; i < 24; ++i) {
    const bool wide = i % 2 == 0;
    const auto x1 = static_cast<int16_t>(Pick(0, 639));
    const auto x2 = static_cast<int16_t>(x1 + (wide ? Pick(640, 1300) : Pick(130, 300)));
    const auto y1 = static_cast<int16_t>(Pick(0, MaxY));
    const auto y2 = static_cast<int16_t>(y1 + (wide ? Pick(0, 5) : Pick(815, 900)));
    const auto to = static_cast<int16_t>(Pick(0, 639));
    const auto toRow = static_cast<int16_t>(Pick(0, MaxY));
    const uint16_t mode = modes[Pick(0, 2)];
    SCOPED_TRACE(testing::Message() << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2
                                    << ") put at (" << to << ", " << toRow << ") mode " << mode);
    ExpectImageAsSteps(x1, y1, x2, y2, to, toRow, mode, false);
    if (HasFailure()) return;
  }
}

}  // namespace
