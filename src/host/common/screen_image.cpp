/*
 * Captures the current screen by converting video memory to ARGB in a temporary buffer and then to
 * RGB, and loads saved screens through the PNG reader with the largest mode as limit.
 */
#include "host/common/screen_image.h"

#include <cstdint>
#include <vector>

#include "host/common/png.h"
#include "platform/machine.h"
#include "platform/vga.h"

RgbImage CaptureScreen() {
  const int width = ScreenWidth();
  const int height = ScreenHeight();
  std::vector<uint32_t> argb(std::size_t(width) * height);
  VgaConvertFrame(argb.data(), height, PixelOrder::Argb);
  return ImageFromArgb(argb.data(), width, height);
}

bool ReadScreenImage(const std::string& path, RgbImage& image, std::string& error) {
  return ReadPngFile(path, {LargestScreenWidth, LargestScreenHeight}, image, error);
}
