// The screen as an image: captured from video memory for a screenshot, or
// read back from a saved one to compare with it.
#pragma once

#include <string>

#include "host/common/rgb_image.h"

// The largest screen of any mode. A saved screen bigger than this cannot
// equal any screen, so it is refused before its pixels are unpacked.
constexpr int LargestScreenWidth = 640;
constexpr int LargestScreenHeight = 480;

// The screen as it is shown: the visible rows of video memory through the
// palette, without the mouse pointer, which is never in video memory.
RgbImage CaptureScreen();

// A saved screen read from the PNG file at `path`; false with a reason in
// `error` when it cannot be read or is larger than the largest screen.
bool ReadScreenImage(const std::string& path, RgbImage& image, std::string& error);
