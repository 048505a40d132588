#include "graphics/image.h"

#include <array>
#include <bit>
#include <vector>

#include "graphics/adapter.h"
#include "graphics/bounds.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "platform/runtime.h"
#include "platform/vga_batch.h"

namespace {

constexpr uint16_t HeaderBytes = 5;

uint16_t ReadWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void WriteWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The planes each block of the buffer is written into: the first block
// (plane 3) reaches all four, and each later block overwrites those below.
constexpr std::array<uint8_t, 4> BlockMapMasks = {0x0F, 0x07, 0x03, 0x01};

// A row of n bytes src(0) .. src(n - 1) moved s pixels to the right
// (s = 0..7) into n + 1 bytes, or n when s is 0: byte k takes the low bits
// of src(k - 1) and the high bits of src(k), with nothing beyond either
// end. The bytes are fetched one at a time, so nothing past the row (nor
// past the buffer) is read.
template <typename Source>
void ShiftRow(Source src, uint16_t n, unsigned s, uint8_t* out) {
  const unsigned t = 8 - s;
  unsigned prev = 0;
  for (uint32_t k = 0; k < n; ++k) {
    const unsigned b = src(k);
    out[k] = static_cast<uint8_t>((prev << t) | (b >> s));
    prev = b;
  }
  if (s != 0) out[n] = static_cast<uint8_t>(prev << t);
}

}  // namespace

uint32_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const auto w = static_cast<uint16_t>(x2 - x1 + 1);
  const uint32_t bytesPerRow = (w >> 3) + ((w & 7) != 0 ? 1u : 0u);
  const uint32_t h = static_cast<uint16_t>(y2 - y1 + 1);
  return bytesPerRow * h * 4 + 6;
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer) {
  const auto h = static_cast<uint16_t>(y2 - y1 + 1);
  const auto dx = static_cast<uint16_t>(x2 - x1);
  const auto n = static_cast<uint16_t>((dx >> 3) + 1);
  const auto m = static_cast<uint8_t>(0xFF << (7 - (dx & 7)));
  WriteWord(buffer, h);
  WriteWord(buffer + 2, n);
  buffer[4] = m;

  const unsigned s = static_cast<uint16_t>(x1) & 7;
  const PixelPlace place = PixelAddress(x1, y1);
  const uint16_t first = WindowOffset(place.segment, place.offset);
  uint8_t* out = buffer + HeaderBytes;

  SetGc(GcMode, 0x00);  // read mode 0: the plane Read Map Select names
  for (int plane = 3; plane >= 0; --plane) {
    SetGc(GcReadMap, static_cast<uint8_t>(plane));
    uint16_t row = first;
    for (uint16_t r = 0; r < h; ++r) {
      VgaReadBytes(row, n, out);
      if (s != 0 || m != 0xFF) {
        // Each image byte joins two neighbouring screen bytes, so the row's
        // reading reaches one byte past its last pixel; the 16-bit offset
        // keeps that byte inside the plane. The bytes are joined in place,
        // left to right, each before its right neighbour changes.
        uint8_t beyond = 0;
        VgaReadBytes(static_cast<uint16_t>(row + n), 1, &beyond);
        for (uint32_t k = 0; k + 1 < n; ++k) {
          out[k] = static_cast<uint8_t>((out[k] << s) | (out[k + 1] >> (8 - s)));
        }
        out[n - 1] = static_cast<uint8_t>(((out[n - 1] << s) | (beyond >> (8 - s))) & m);
      }
      out += n;
      row = static_cast<uint16_t>(row + BytesPerRow);
    }
  }
  // Read Map Select stays at 0; the Graphics Mode register is at rest.
}

void PutImage(int16_t x, int16_t y, const uint8_t* buffer, uint16_t mode) {
  const uint16_t h = ReadWord(buffer);
  const uint16_t n = ReadWord(buffer + 2);
  const uint8_t m = buffer[4];
  // The image is 8 (n - 1) pixels wide plus the pixels of the last byte's mask.
  const int32_t width = 8 * (int32_t{n} - 1) + std::popcount(m);
  if (OutsideDrawingBounds(x, y, static_cast<int16_t>(x + width - 1),
                           static_cast<int16_t>(y + int32_t{h} - 1))) {
    return;
  }
  const unsigned s = static_cast<uint16_t>(x) & 7;
  const uint8_t invert = (mode & 0x80) != 0 ? 0xFF : 0x00;
  const PixelPlace place = PixelAddress(x, y);
  const uint16_t first = WindowOffset(place.segment, place.offset);
  const uint8_t* in = buffer + HeaderBytes;
  const bool aligned = s == 0 && m == 0xFF;
  // With a shift the row spills into one more screen byte.
  const uint32_t screenBytes = s != 0 ? uint32_t{n} + 1 : n;

  // Each row's data bytes B[k] as its screen bytes take them. Unless the
  // row is put whole bytes as they are, every screen byte is written by a
  // read-modify-write under the Bit Mask that selects the image's bits in
  // it, so the bits outside keep the screen's pixels: the image mask W[k]
  // (FFh, and m for the last byte) shifted as the data is, the same for
  // every row. A shifted row's last byte carries only the bits that spill
  // over, and its mask may be 0.
  // A row as wide as the screen, with its spill byte, fits in fixed room;
  // only a wider image (a header none of the toolkit's callers writes)
  // takes its room from the heap.
  constexpr uint32_t FixedRowBytes = 96;
  std::array<uint8_t, FixedRowBytes> dataRoom{};
  std::array<uint8_t, FixedRowBytes> maskRoom{};
  std::vector<uint8_t> dataHeap;
  std::vector<uint8_t> maskHeap;
  if (screenBytes > FixedRowBytes) {
    dataHeap.resize(screenBytes);
    maskHeap.resize(screenBytes);
  }
  uint8_t* data = screenBytes > FixedRowBytes ? dataHeap.data() : dataRoom.data();
  uint8_t* masks = screenBytes > FixedRowBytes ? maskHeap.data() : maskRoom.data();
  if (!aligned) {
    ShiftRow([n, m](uint32_t k) -> unsigned { return k + 1 < n ? 0xFF : m; }, n, s, masks);
  }

  SetGc(GcFunction, static_cast<uint8_t>(mode & 0x18));
  SetGc(GcMode, 0x08);      // write mode 0, read mode 1
  SetGc(GcDontCare, 0x00);  // reads return FFh and only load the latches
  SetGc(GcBitMask, 0xFF);

  for (const uint8_t mapMask : BlockMapMasks) {
    SetSeq(SeqMapMask, mapMask);
    uint16_t row = first;
    for (uint16_t r = 0; r < h; ++r) {
      ShiftRow([in, invert](uint32_t k) -> unsigned { return in[k] ^ invert; }, n, s, data);
      if (aligned) {
        // Plain writes: the screen is not read.
        VgaWriteBytes(row, n, data);
      } else {
        VgaTouchBytes(row, screenBytes, data, masks);
      }
      row = static_cast<uint16_t>(row + BytesPerRow);
      in += n;
    }
  }

  SetSeq(SeqMapMask, 0x0F);
  SetGc(GcFunction, 0x00);
  SetGc(GcMode, 0x00);
  SetGc(GcDontCare, 0x0F);
  SetGc(GcBitMask, 0xFF);
}

ImageBuffer NewImageBuffer(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  ImageBuffer image;
  image.size = ImageSize(x1, y1, x2, y2);
  image.data = static_cast<uint8_t*>(HeapAlloc(image.size));
  return image;
}

void DisposeImageBuffer(ImageBuffer& image) {
  if (image.data == nullptr) return;
  HeapFree(image.data, image.size);
  image.data = nullptr;
  image.size = 0;
}
