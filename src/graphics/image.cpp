#include "graphics/image.h"

#include <algorithm>
#include <array>
#include <bit>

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

// A row goes to the adapter in pieces of this many bytes, worked out
// beforehand; a piece holds a whole row of any button-sized image.
constexpr uint16_t PieceBytes = 64;

// A row's n data bytes stored with plain writes into screen bytes
// at .. at + n - 1, each inverted by `invert`: the screen is not read.
void PutPlainRow(uint16_t at, const uint8_t* in, uint16_t n, uint8_t invert) {
  std::array<uint8_t, PieceBytes> data{};
  for (uint32_t k0 = 0; k0 < n; k0 += PieceBytes) {
    const auto count = static_cast<uint16_t>(std::min<uint32_t>(PieceBytes, n - k0));
    for (uint16_t k = 0; k < count; ++k) data[k] = static_cast<uint8_t>(in[k0 + k] ^ invert);
    VgaWriteBytes(static_cast<uint16_t>(at + k0), count, data.data());
  }
}

// Screen byte k of a row put at shift s: the data bits the shift brings
// into it and the Bit Mask that selects them. With B[k] the row's data
// bytes and W[k] its image mask (FFh, and m for the last byte), both 0
// beyond either end, it takes the low bits of B[k - 1] and the high bits
// of B[k].
struct ShiftedByte {
  uint8_t data;
  uint8_t mask;
};

ShiftedByte ShiftedRowByte(const uint8_t* in, uint16_t n, uint8_t m, unsigned s, uint8_t invert,
                           uint32_t k) {
  const unsigned t = 8 - s;
  // The bytes are fetched one at a time, so nothing past the row's data (nor
  // past the buffer) is read.
  auto data = [&](uint32_t j) -> uint8_t { return static_cast<uint8_t>(in[j] ^ invert); };
  auto mask = [&](uint32_t j) -> uint8_t { return j + 1 < n ? 0xFF : m; };
  uint8_t prevData = 0;
  uint8_t prevMask = 0;
  if (k > 0) {
    prevData = data(k - 1);
    prevMask = mask(k - 1);
  }
  uint8_t thisData = 0;
  uint8_t thisMask = 0;
  if (k < n) {
    thisData = data(k);
    thisMask = mask(k);
  }
  return {static_cast<uint8_t>((prevData << t) | (thisData >> s)),
          static_cast<uint8_t>((prevMask << t) | (thisMask >> s))};
}

// A row put at shift s by read-modify-writes under each byte's own Bit
// Mask, so that the bits outside it keep the screen's pixels. With a shift
// the row spills into one more screen byte, whose mask may be 0.
void PutShiftedRow(uint16_t at, const uint8_t* in, uint16_t n, uint8_t m, unsigned s,
                   uint8_t invert) {
  const uint32_t screenBytes = s != 0 ? uint32_t{n} + 1 : n;
  std::array<uint8_t, PieceBytes> data{};
  std::array<uint8_t, PieceBytes> masks{};
  for (uint32_t k0 = 0; k0 < screenBytes; k0 += PieceBytes) {
    const auto count = static_cast<uint16_t>(std::min<uint32_t>(PieceBytes, screenBytes - k0));
    for (uint16_t k = 0; k < count; ++k) {
      const ShiftedByte b = ShiftedRowByte(in, n, m, s, invert, k0 + k);
      data[k] = b.data;
      masks[k] = b.mask;
    }
    VgaTouchBytes(static_cast<uint16_t>(at + k0), count, data.data(), masks.data());
  }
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
        for (uint16_t k = 0; k < n; ++k) {
          const uint8_t right = k + 1 < n ? out[k + 1] : beyond;
          out[k] = static_cast<uint8_t>((out[k] << s) | (right >> (8 - s)));
        }
        out[n - 1] &= m;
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

  SetGc(GcFunction, static_cast<uint8_t>(mode & 0x18));
  SetGc(GcMode, 0x08);      // write mode 0, read mode 1
  SetGc(GcDontCare, 0x00);  // reads return FFh and only load the latches
  SetGc(GcBitMask, 0xFF);

  for (const uint8_t mapMask : BlockMapMasks) {
    SetSeq(SeqMapMask, mapMask);
    uint16_t row = first;
    for (uint16_t r = 0; r < h; ++r) {
      if (aligned) {
        PutPlainRow(row, in, n, invert);
      } else {
        PutShiftedRow(row, in, n, m, s, invert);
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
