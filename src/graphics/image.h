// Saved screen rectangles. GetImage writes, and PutImage reads, this buffer:
//   offset 0: word h, rows
//   offset 2: word n, bytes per row in each plane
//   offset 4: byte m, mask of the image bits in the last byte of each row
//   offset 5: four plane blocks of n * h bytes, plane 3 first
//   then one spare byte that is never written.
// The buffer belongs to the caller and must hold ImageSize bytes: allocate it
// with the whole 32-bit size (ImageBuffer below does so).
#pragma once

#include <cstdint>

// Bytes needed to save the inclusive rectangle, spare byte included.
uint32_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Saves the inclusive rectangle; requires x1 <= x2 and y1 <= y2.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer);

constexpr uint16_t PutCopy = 0;
constexpr uint16_t PutInvert = 128;

// Draws a saved image with its top-left pixel at (x, y). Mode 0 copies,
// mode 128 copies inverted (colour c becomes 15 - c).
void PutImage(int16_t x, int16_t y, const uint8_t* buffer, uint16_t mode);

// A heap block sized for a rectangle's image, allocated and released with the
// full 32-bit size, so a large rectangle can never get a truncated buffer.
struct ImageBuffer {
  uint8_t* data = nullptr;
  uint32_t size = 0;
};
ImageBuffer NewImageBuffer(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DisposeImageBuffer(ImageBuffer& image);
