// The planes through the palette into 32-bit pixels: the one way from video
// memory to a picture, for the window, the page and the screen captures.
//
// Each plane word (eight pixels of all four planes) becomes eight pixels.
// Where the processor has AVX-512 or AVX2 a vector path does it, chosen at
// run time; elsewhere (the page's WebAssembly among them) a portable path
// does it through a table of pixel pairs. All give the same pixels.
#pragma once

#include <cstdint>

// How a converted pixel is laid out in its uint32_t.
enum class PixelOrder : uint8_t {
  Argb,  // 0xAARRGGBB as a number (SDL's ARGB8888)
  Rgba,  // bytes R, G, B, A in memory (a canvas's ImageData on a little-endian host)
};

// Converts the top `height` rows (640 pixels each) of the planes through the
// palette into `out` (640 * height pixels).
void VgaConvertFrame(uint32_t* out, int height, PixelOrder order);

// Converts rows first .. end - 1 into the same rows of `out`, a frame of 640
// pixels a row that starts at row 0; its other rows are left alone.
void VgaConvertRows(uint32_t* out, int first, int end, PixelOrder order);

// The ways to convert, each one needing more of the processor than the one
// before. The best one the processor has is used unless another is chosen,
// so that the paths can be compared.
enum class VgaConversion : uint8_t { Portable, Avx2, Avx512 };
VgaConversion VgaBestConversion();
VgaConversion VgaConversionInUse();
// Chooses `path`, or the best the processor has if it lacks that one.
void SetVgaConversion(VgaConversion path);
