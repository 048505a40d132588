/*
 * Builds packed RGB images from 32-bit pixels and counts the pixels in which two images differ.
 */
#include "host/common/rgb_image.h"

#include <algorithm>
#include <cstring>

RgbImage ImageFromArgb(const uint32_t* argb, int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  const std::size_t count = std::size_t(width) * height;
  image.rgb.resize(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    image.rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    image.rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    image.rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }
  return image;
}

std::size_t CountDifferentPixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) {
    // Takes the larger of each dimension: 640 x 350 against 640 x 480 gives 640 * 480 = 307200,
    // never 0 unless both products vanish.
    return std::size_t(std::max(a.width, b.width)) * std::max(a.height, b.height);
  }
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0) ++differ;
  }
  return differ;
}
