// An image as the front ends save and compare it: 8-bit RGB, one byte per
// channel, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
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

// An image of width x height pixels given as 0xAARRGGBB, alpha dropped.
RgbImage ImageFromArgb(const uint32_t* argb, int width, int height);

// The number of pixels in which two images differ; every pixel when their
// sizes differ.
std::size_t CountDifferentPixels(const RgbImage& a, const RgbImage& b);
