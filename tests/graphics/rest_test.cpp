#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixture.h"

namespace {

struct Operation {
  const char* name;
  std::function<void()> run;
};

// Every operation finds the adapter at rest and leaves it so, whatever path
// it took inside (aligned or shifted, empty or not, replace or XOR).
TEST(RegisterRest, EveryOperationLeavesTheAdapterAtRest) {
  static std::vector<uint8_t> image;
  const Operation operations[] = {
      {"InitGraphics", [] {}},
      {"horizontal line", [] { Line(3, 4, 200, 4); }},
      {"vertical line", [] { Line(3, 4, 3, 200); }},
      {"sloped line", [] { Line(3, 4, 5, 6); }},
      {"rectangle in XOR",
       [] {
         WriteMode = 24;
         Rectangle(10, 10, 50, 30);
       }},
      {"bar", [] { Bar(1, 1, 100, 100); }},
      {"empty bar", [] { Bar(1, 100, 100, 1); }},
      {"get image, aligned",
       [] {
         image.resize(ImageSize(8, 8, 23, 9));
         GetImage(8, 8, 23, 9, image.data());
       }},
      {"get image, shifted",
       [] {
         image.resize(ImageSize(3, 8, 23, 9));
         GetImage(3, 8, 23, 9, image.data());
       }},
      {"put image, aligned",
       [] {
         image.resize(ImageSize(8, 8, 23, 9));
         GetImage(8, 8, 23, 9, image.data());
         PutImage(16, 40, image.data(), PutCopy);
       }},
      {"put image, shifted and inverted",
       [] {
         image.resize(ImageSize(3, 8, 23, 9));
         GetImage(3, 8, 23, 9, image.data());
         PutImage(5, 40, image.data(), PutInvert);
       }},
      {"aligned character", [] { DrawChar('A', 16, 16, 14); }},
      {"shifted character in XOR",
       [] {
         WriteMode = 24;
         DrawChar('W', 21, 16, 14);
       }},
      {"text", [] { OutTextXY(100, 20, "CANCEL"); }},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    StartGraphics();
    ASSERT_TRUE(RegistersAtRest());
    op.run();
    EXPECT_TRUE(RegistersAtRest());
    EXPECT_EQ(Vga.gc[0x00], 0x00) << "Set/Reset";
  }
}

// Coordinates beyond the screen reach addresses past the end of the 64 KiB
// window; they wrap to its start and stay inside the planes, and no pixel of
// the drawing is lost. Each case draws in colour 1 on a black screen, so the
// bits set in plane 0 count the pixels drawn.
TEST(DrawingOutsideTheScreen, WrapsInsideThePlanes) {
  const Operation operations[] = {
      {"line left of column 0", [] { DrawLine(-20, 0, 5, 0, 1); }},
      {"vertical line across the window end", [] { DrawLine(3, 800, 3, 830, 1); }},
      {"bar across the window end",
       [] {
         SetFillStyle(1, 1);
         Bar(0, 800, 639, 830);
       }},
      // Offset FFFFh is row 819, byte 15: the glyph's right part spills into
      // byte b + 1, which is the window's first byte.
      {"character at the last byte", [] { DrawChar(0xDB, 125, 819, 1); }},
      {"image spilling past the last byte",
       [] {
         static std::vector<uint8_t> image(ImageSize(0, 0, 7, 0));
         DrawLine(0, 0, 7, 0, 1);
         GetImage(0, 0, 7, 0, image.data());
         DrawLine(0, 0, 7, 0, 0);
         PutImage(125, 819, image.data(), PutCopy);
       }},
      {"image read across the window end",
       [] {
         static std::vector<uint8_t> image(ImageSize(125, 819, 129, 819));
         DrawLine(125, 819, 129, 819, 1);  // ends in window byte 0
         GetImage(125, 819, 129, 819, image.data());
         DrawLine(125, 819, 129, 819, 0);
         PutImage(8, 0, image.data(), PutCopy);
       }},
  };
  const int expected[] = {26, 31, 640 * 31, 8 * 14, 8, 5};
  for (std::size_t i = 0; i < std::size(operations); ++i) {
    SCOPED_TRACE(operations[i].name);
    StartGraphics(Mode640x350);  // character 0xDB is a full block of 14 rows
    operations[i].run();
    int bits = 0;
    for (const uint32_t planes : Vga.planes) bits += __builtin_popcount(planes & 0xFF);
    EXPECT_EQ(bits, expected[i]);
    EXPECT_TRUE(RegistersAtRest());
  }
}

}  // namespace
