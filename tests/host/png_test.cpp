#include "host/common/png.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/common/screen_image.h"

namespace {

constexpr PngSizeLimit Screen = {LargestScreenWidth, LargestScreenHeight};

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
    ASSERT_TRUE(DecodePng(bytes, Screen, back, error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.rgb, image.rgb);
    EXPECT_EQ(CountDifferentPixels(image, back), 0u);
  }
}

// A PNG of width x height pixels at 8 bits per sample, as other tools write
// it: `row(y, out)` appends row y's filter byte and samples. The rows are
// deflated as they come, so an image far bigger than memory can be written.
std::vector<uint8_t> PngOf(uint32_t width, uint32_t height, uint8_t colourType,
                           const std::function<void(uint32_t, std::vector<uint8_t>&)>& row) {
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
  std::vector<uint8_t> header;
  for (uint32_t v : {width, height}) {
    for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<uint8_t>(v >> s));
  }
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  chunk("IHDR", header);

  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::vector<uint8_t> packed, raw, buffer(1 << 16);
  for (uint32_t y = 0; y <= height; ++y) {
    raw.clear();
    if (y < height) row(y, raw);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      packed.insert(packed.end(), buffer.data(), z.next_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

// The image as RGBA with every row filter in turn.
std::vector<uint8_t> FilteredRgbaPng(const RgbImage& image) {
  const int w = image.width, bpp = 4;
  const std::size_t stride = std::size_t(w) * bpp;
  const auto plain = [&](int y, std::size_t i) -> int {
    if (y < 0) return 0;
    return i % 4 == 3 ? 200 : image.rgb[(y * w + i / 4) * 3 + i % 4];
  };
  return PngOf(image.width, image.height, 6, [&](uint32_t row, std::vector<uint8_t>& raw) {
    const int y = static_cast<int>(row);
    const int filter = y % 5;
    raw.push_back(static_cast<uint8_t>(filter));
    for (std::size_t i = 0; i < stride; ++i) {
      const int cur = plain(y, i);
      const int a = i >= bpp ? plain(y, i - bpp) : 0;
      const int b = plain(y - 1, i);
      const int c = i >= bpp ? plain(y - 1, i - bpp) : 0;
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
  });
}

// A black RGB image of width x height, every row unfiltered.
std::vector<uint8_t> BlackPng(uint32_t width, uint32_t height) {
  return PngOf(width, height, 2, [width](uint32_t, std::vector<uint8_t>& raw) {
    raw.assign(1 + std::size_t(width) * 3, 0);
  });
}

// A valid black 16384 x 16384 RGB image: under a megabyte of file, 805 MB of
// pixels. It takes a while to deflate, so it is made once.
const std::vector<uint8_t>& HugePng() {
  static const std::vector<uint8_t> bytes = BlackPng(16384, 16384);
  return bytes;
}

TEST(Png, ReadsEveryRowFilterAndDropsAlpha) {
  const RgbImage image = Gradient(23, 10, 5000);
  RgbImage back;
  std::string error;
  ASSERT_TRUE(DecodePng(FilteredRgbaPng(image), Screen, back, error)) << error;
  EXPECT_EQ(back.rgb, image.rgb);
}

TEST(Png, RefusesDamagedFiles) {
  const std::vector<uint8_t> bytes = EncodePng(Gradient(8, 8, 4));
  std::vector<uint8_t> flipped = bytes;
  flipped[40] ^= 0x01;  // inside a chunk: its checksum no longer fits
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a flipped bit", flipped},
      {"no end chunk", {bytes.begin(), bytes.end() - 12}},
      {"cut inside the image data", {bytes.begin(), bytes.begin() + 60}},
      {"another format", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    RgbImage back;
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, Screen, back, error)) << c.what;
    EXPECT_EQ(error.rfind("is not a PNG or is damaged (", 0), 0u) << c.what << ": " << error;
  }
}

// The reader refuses from the header alone an image larger than the largest
// screen, which no screen can equal, before unpacking any pixel: a valid
// file of under a megabyte that would unpack to 805 MB is refused at once.
TEST(Png, RefusesImagesLargerThanTheLargestScreen) {
  const struct {
    uint32_t width, height;
    bool taken;
  } cases[] = {
      {640, 480, true}, {641, 480, false}, {640, 481, false}, {1, 16384, false},
      {16384, 16384, false},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes =
        c.width == 16384 && c.height == 16384 ? HugePng() : BlackPng(c.width, c.height);
    RgbImage back;
    std::string error;
    EXPECT_EQ(DecodePng(bytes, Screen, back, error), c.taken) << c.width << " x " << c.height;
    if (c.taken) {
      EXPECT_EQ(back.width, int(c.width));
      EXPECT_EQ(back.height, int(c.height));
    } else {
      EXPECT_EQ(error, "is larger than 640 x 480 pixels");
    }
  }
}

// A saved screen is read from its file as the reader needs it, so a huge
// one costs no more than its header.
TEST(Png, ReadsASavedScreenFromItsFile) {
  // Named by process: other runs of this test may share the temporary folder.
  const std::filesystem::path dir = testing::TempDir();
  const std::string tag = std::to_string(getpid());
  const std::string small = (dir / ("png-test-small-" + tag + ".png")).string();
  const std::string huge = (dir / ("png-test-huge-" + tag + ".png")).string();
  std::string error;
  ASSERT_TRUE(WritePngFile(small, Gradient(40, 30, 16), error)) << error;
  const std::vector<uint8_t>& hugeBytes = HugePng();
  EXPECT_LT(hugeBytes.size(), std::size_t{1} << 20);
  std::ofstream(huge, std::ios::binary)
      .write(reinterpret_cast<const char*>(hugeBytes.data()), std::streamsize(hugeBytes.size()));

  RgbImage back;
  EXPECT_TRUE(ReadScreenImage(small, back, error)) << error;
  EXPECT_EQ(back.rgb, Gradient(40, 30, 16).rgb);
  EXPECT_FALSE(ReadScreenImage(huge, back, error));
  EXPECT_EQ(error, "is larger than 640 x 480 pixels");
  EXPECT_FALSE(ReadScreenImage((dir / "png-test-missing.png").string(), back, error));
  EXPECT_EQ(error, "cannot be read");
  std::filesystem::remove(small);
  std::filesystem::remove(huge);
}

TEST(Png, DifferentSizesDifferEverywhere) {
  EXPECT_EQ(CountDifferentPixels(Gradient(4, 4, 3), Gradient(4, 5, 3)), 20u);
  RgbImage a = Gradient(4, 4, 3), b = a;
  b.rgb[3 * 5 + 1] ^= 1;
  EXPECT_EQ(CountDifferentPixels(a, b), 1u);
}

}  // namespace
