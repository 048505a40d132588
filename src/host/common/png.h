// PNG files of screenshots and golden images, read and written by libspng.
//
// The writer stores an indexed image (colour type 3) when there are at most
// 256 colours, which a 16-colour screen always has, and plain RGB otherwise.
// The reader takes every PNG the library does and gives 8-bit RGB, any alpha
// channel dropped; it refuses an image larger than the limit it is given
// from the header alone, before unpacking any pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/rgb_image.h"

// The largest image a read accepts, in pixels.
struct PngSizeLimit {
  int width;
  int height;
};

// Empty only when the library refuses the image (one with no pixels).
std::vector<uint8_t> EncodePng(const RgbImage& image);
// False with a reason in `error` when the bytes are not a PNG the reader
// takes, or one larger than `limit`.
bool DecodePng(const std::vector<uint8_t>& bytes, PngSizeLimit limit, RgbImage& image,
               std::string& error);

// The same on files; the reason names what went wrong, not the file. A read
// takes from the file only what it unpacks, so a refused header costs no more
// than the header.
bool WritePngFile(const std::string& path, const RgbImage& image, std::string& error);
bool ReadPngFile(const std::string& path, PngSizeLimit limit, RgbImage& image,
                 std::string& error);
