#include "graphics/image.h"

#include <array>

#include "graphics/adapter.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "platform/runtime.h"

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
      if (s == 0 && m == 0xFF) {
        for (uint16_t k = 0; k < n; ++k) *out++ = VgaRead(static_cast<uint16_t>(row + k));
      } else {
        // Each image byte joins two neighbouring screen bytes, so the row's
        // reading reaches one byte past its last pixel; the 16-bit offset keeps
        // that byte inside the plane.
        uint8_t left = VgaRead(row);
        for (uint16_t k = 0; k < n; ++k) {
          const uint8_t right = VgaRead(static_cast<uint16_t>(row + k + 1));
          *out++ = static_cast<uint8_t>((left << s) | (right >> (8 - s)));
          left = right;
        }
        out[-1] &= m;
      }
      row = static_cast<uint16_t>(row + BytesPerRow);
    }
  }
  // Read Map Select stays at 0; the Graphics Mode register is at rest.
}

void PutImage(int16_t x, int16_t y, const uint8_t* buffer, uint16_t mode) {
  const uint16_t h = ReadWord(buffer);
  const uint16_t n = ReadWord(buffer + 2);
  const uint8_t m = buffer[4];
  const unsigned s = static_cast<uint16_t>(x) & 7;
  const unsigned t = 8 - s;
  const uint8_t invert = (mode & 0x80) != 0 ? 0xFF : 0x00;
  const PixelPlace place = PixelAddress(x, y);
  const uint16_t first = WindowOffset(place.segment, place.offset);
  const uint8_t* in = buffer + HeaderBytes;
  const bool aligned = s == 0 && m == 0xFF;
  // With a shift the row spills into one more screen byte.
  const uint32_t screenBytes = s != 0 ? uint32_t{n} + 1 : n;

  SetGc(GcFunction, static_cast<uint8_t>(mode & 0x18));
  SetGc(GcMode, 0x08);      // write mode 0, read mode 1
  SetGc(GcDontCare, 0x00);  // reads return FFh and only load the latches
  SetGc(GcBitMask, 0xFF);
  uint8_t bitMask = 0xFF;

  for (const uint8_t mapMask : BlockMapMasks) {
    SetSeq(SeqMapMask, mapMask);
    uint16_t row = first;
    for (uint16_t r = 0; r < h; ++r) {
      if (aligned) {
        for (uint16_t k = 0; k < n; ++k) {
          VgaWrite(static_cast<uint16_t>(row + k), static_cast<uint8_t>(in[k] ^ invert));
        }
      } else {
        // B[k] and W[k] are the row's data and image mask, 0 beyond both ends;
        // each screen byte takes the bits that the shift brings into it. The
        // bytes are fetched one at a time, so nothing past the row's data
        // (nor past the buffer) is read.
        uint8_t prevData = 0;
        uint8_t prevMask = 0;
        for (uint32_t k = 0; k < screenBytes; ++k) {
          uint8_t data = 0;
          uint8_t mask = 0;
          if (k < n) {
            data = static_cast<uint8_t>(in[k] ^ invert);
            mask = k + 1 < n ? 0xFF : m;
          }
          const auto d = static_cast<uint8_t>((prevData << t) | (data >> s));
          const auto bits = static_cast<uint8_t>((prevMask << t) | (mask >> s));
          if (bits != bitMask) {
            SetGc(GcBitMask, bits);
            bitMask = bits;
          }
          Touch(static_cast<uint16_t>(row + k), d);
          prevData = data;
          prevMask = mask;
        }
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
