// A small PNG codec for screenshots and golden images.
//
// Images are 8-bit RGB, one byte per channel, rows top to bottom. The writer
// stores an indexed image (colour type 3) when there are at most 256 colours,
// which a 16-colour screen always has, and plain RGB otherwise; each row is
// written with no filter and the whole image deflated with zlib. The reader
// takes non-interlaced images of colour types 0, 2, 3, 4 and 6 at 8 bits per
// sample (palettes also at 1, 2 and 4 bits), undoes all five row filters and
// drops any alpha channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes

  uint32_t Pixel(int x, int y) const {
    const std::size_t at = (std::size_t(y) * width + x) * 3;
    return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
  }
};

std::vector<uint8_t> EncodePng(const RgbImage& image);
// False with a reason in `error` when the bytes are not a PNG this reader takes.
bool DecodePng(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error);

// The same on files; the reason names what went wrong, not the file.
bool WritePngFile(const std::string& path, const RgbImage& image, std::string& error);
bool ReadPngFile(const std::string& path, RgbImage& image, std::string& error);

// An image of width x height pixels given as 0xAARRGGBB, alpha dropped.
RgbImage ImageFromArgb(const uint32_t* argb, int width, int height);

// The screen as it is shown: the visible rows of video memory through the
// palette, without the mouse pointer, which is never in video memory.
RgbImage CaptureScreen();

// The number of pixels in which two images differ; every pixel when their
// sizes differ.
std::size_t CountDifferentPixels(const RgbImage& a, const RgbImage& b);

// Where a screen that differs from the golden image at `golden` is written
// beside it: NAME.actual.png for NAME.png.
std::string ActualImagePath(const std::string& golden);
