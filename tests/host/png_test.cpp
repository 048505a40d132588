#include "host/common/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

namespace {

RgbImage Gradient(int width, int height, int colours) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(std::size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = (x * 7 + y * 13) % colours;
      uint8_t* p = &image.rgb[(std::size_t(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v >> 8);
      p[2] = static_cast<uint8_t>(colours <= 256 ? 9 : 255 - x);
    }
  }
  return image;
}

TEST(Png, RoundTripIndexedAndTrueColour) {
  for (int colours : {16, 1000}) {  // the palette path and the RGB path
    const RgbImage image = Gradient(37, 11, colours);
    const std::vector<uint8_t> bytes = EncodePng(image);
    EXPECT_EQ(bytes[25], colours <= 256 ? 3 : 2) << "colour type";
    RgbImage back;
    std::string error;
    ASSERT_TRUE(DecodePng(bytes, back, error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.rgb, image.rgb);
    EXPECT_EQ(CountDifferentPixels(image, back), 0u);
  }
}

// A PNG as other tools write it: RGBA with every row filter in turn.
std::vector<uint8_t> FilteredRgbaPng(const RgbImage& image) {
  const int w = image.width, h = image.height, bpp = 4;
  const std::size_t stride = std::size_t(w) * bpp;
  std::vector<uint8_t> plain(stride * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) plain[y * stride + x * 4 + c] = image.rgb[(y * w + x) * 3 + c];
      plain[y * stride + x * 4 + 3] = 200;
    }
  }
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    const int filter = y % 5;
    raw.push_back(static_cast<uint8_t>(filter));
    for (std::size_t i = 0; i < stride; ++i) {
      const int cur = plain[y * stride + i];
      const int a = i >= bpp ? plain[y * stride + i - bpp] : 0;
      const int b = y > 0 ? plain[(y - 1) * stride + i] : 0;
      const int c = (y > 0 && i >= bpp) ? plain[(y - 1) * stride + i - bpp] : 0;
      int pred = 0;
      if (filter == 1) pred = a;
      if (filter == 2) pred = b;
      if (filter == 3) pred = (a + b) / 2;
      if (filter == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      }
      raw.push_back(static_cast<uint8_t>(cur - pred));
    }
  }
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, raw.data(), raw.size());
  packed.resize(size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(n >> s));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &out[start], out.size() - start));
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
  };
  std::vector<uint8_t> header = {0, 0, 0, uint8_t(w), 0, 0, 0, uint8_t(h), 8, 6, 0, 0, 0};
  chunk("IHDR", header);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

TEST(Png, ReadsEveryRowFilterAndDropsAlpha) {
  const RgbImage image = Gradient(23, 10, 5000);
  RgbImage back;
  std::string error;
  ASSERT_TRUE(DecodePng(FilteredRgbaPng(image), back, error)) << error;
  EXPECT_EQ(back.rgb, image.rgb);
}

TEST(Png, RefusesDamagedFiles) {
  std::vector<uint8_t> bytes = EncodePng(Gradient(8, 8, 4));
  RgbImage back;
  std::string error;

  std::vector<uint8_t> flipped = bytes;
  flipped[40] ^= 0x01;  // inside a chunk: its checksum no longer fits
  EXPECT_FALSE(DecodePng(flipped, back, error));

  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 12);  // no IEND
  EXPECT_FALSE(DecodePng(cut, back, error));
  EXPECT_EQ(error, "truncated PNG file");

  EXPECT_FALSE(DecodePng({'G', 'I', 'F', '8'}, back, error));
  EXPECT_EQ(error, "not a PNG file");

  // A header that promises 16384 x 16384 pixels over a few bytes of data is
  // refused before any row is allocated.
  std::vector<uint8_t> huge = bytes;
  for (int at : {16, 20}) {  // IHDR's width and height, big-endian
    huge[at] = 0x00, huge[at + 1] = 0x00, huge[at + 2] = 0x40, huge[at + 3] = 0x00;
  }
  const uLong crc = crc32(0, huge.data() + 12, 17);  // IHDR's type and fields
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  EXPECT_FALSE(DecodePng(huge, back, error));
  EXPECT_EQ(error, "image data too short for its size");
}

TEST(Png, DifferentSizesDifferEverywhere) {
  EXPECT_EQ(CountDifferentPixels(Gradient(4, 4, 3), Gradient(4, 5, 3)), 20u);
  RgbImage a = Gradient(4, 4, 3), b = a;
  b.rgb[3 * 5 + 1] ^= 1;
  EXPECT_EQ(CountDifferentPixels(a, b), 1u);
}

}  // namespace
