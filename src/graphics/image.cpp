#include "graphics/image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "graphics/adapter.h"
#include "graphics/bounds.h"
#include "graphics/lines.h"
#include "graphics/plane_rows.h"
#include "graphics/state.h"
#include "platform/runtime.h"
#include "platform/vga_batch.h"
#include "platform/vga_words.h"

namespace {

constexpr uint16_t HeaderBytes = 5;

uint16_t ReadWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void WriteWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// A row as wide as the screen, with its spill byte, fits in fixed room;
// only a wider image (a header none of the toolkit's callers writes) takes
// its room from the heap.
constexpr uint32_t FixedRowBytes = 96;
template <typename T>
T* RowRoom(std::array<T, FixedRowBytes>& fixed, std::vector<T>& heap, uint32_t count) {
  if (count <= FixedRowBytes) return fixed.data();
  heap.resize(count);
  return heap.data();
}

// Room for the plane words of several rows at once (8 KiB).
constexpr uint32_t ChunkWords = 2048;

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
  uint16_t row = WindowOffset(place.segment, place.offset);

  // The image is read plane by plane, 3 down to 0, each pass under read
  // mode 0 with Read Map Select naming its plane. The reads here take all
  // four planes of a byte at once, so the passes fold into one over the
  // rows; the registers are set as the passes set them, and the latches end
  // as the last pass's last read leaves them, on the same byte.
  SetGc(GcMode, 0x00);
  for (int plane = 3; plane >= 0; --plane) SetGc(GcReadMap, static_cast<uint8_t>(plane));

  // Unless the row is copied whole bytes as they are, each image byte joins
  // two neighbouring screen bytes, so the row's reading reaches one byte
  // past its last pixel; the 16-bit offset keeps that byte inside the
  // plane.
  const bool joined = s != 0 || m != 0xFF;
  const uint32_t reads = uint32_t{n} + (joined ? 1 : 0);
  // Rows are read into room for several, n words apart, and go into the
  // plane blocks together. A row's extra word lands where the next row
  // starts, which is read only after the row is joined.
  const uint32_t rowsAtOnce = std::max<uint32_t>(1, (ChunkWords - 1) / n);
  std::array<uint32_t, ChunkWords> room;
  std::vector<uint32_t> heap;
  uint32_t* words = room.data();
  if (reads > ChunkWords) {
    heap.resize(reads);
    words = heap.data();
  }
  // The image's bits in the row's last byte, in every plane.
  const uint32_t lastBits = InAllPlanes(m);
  const uint32_t block = uint32_t{n} * h;
  uint8_t* out = buffer + HeaderBytes;
  for (uint32_t r = 0; r < h; r += rowsAtOnce) {
    const uint32_t rows = std::min<uint32_t>(rowsAtOnce, h - r);
    for (uint32_t i = 0; i < rows; ++i) {
      uint32_t* rowWords = words + i * n;
      VgaReadWords(row, reads, rowWords);
      if (joined) {
        ShiftRowLeft(rowWords, n, s);
        rowWords[n - 1] &= lastBits;
      }
      row = static_cast<uint16_t>(row + BytesPerRow);
    }
    ScatterRow(words, rows * n, block, out);
    out += rows * n;
  }
  // Read Map Select stays at 0; the Graphics Mode register is at rest.
}

namespace {

// The image's plane blocks put block by block, each under its Map Mask, a
// row at a time: the way for what the folded put below does not cover.
void PutBlocks(uint16_t first, uint16_t h, uint16_t n, unsigned s, bool aligned, uint8_t invert,
               const uint8_t* in, const uint8_t* masks, uint8_t* data) {
  const uint32_t screenBytes = s != 0 ? uint32_t{n} + 1 : n;
  for (const uint8_t mapMask : VgaCascadeMapMasks) {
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
}

// The four blocks put at once: each row's four plane rows are gathered
// into plane words, shifted in every plane together, and each screen byte
// takes its four writes in turn. Bytes that no two rows share can take
// their writes in any order, so this leaves the adapter as the blocks put
// one after another do.
void PutFolded(uint16_t first, uint16_t h, uint16_t n, unsigned s, bool aligned, uint8_t invert,
               const uint8_t* in, const uint8_t* masks) {
  const uint32_t screenBytes = s != 0 ? uint32_t{n} + 1 : n;
  const uint32_t block = uint32_t{n} * h;
  // Rows are gathered several at once, into room for as many as fit.
  const uint32_t rowsAtOnce = ChunkWords / n;
  std::array<uint32_t, ChunkWords> gathered;
  std::array<uint32_t, FixedRowBytes> values;
  uint16_t row = first;
  for (uint32_t r = 0; r < h; r += rowsAtOnce) {
    const uint32_t rows = std::min<uint32_t>(rowsAtOnce, h - r);
    GatherRow(in + r * n, block, rows * n, InAllPlanes(invert), gathered.data());
    for (uint32_t i = 0; i < rows; ++i) {
      const uint32_t* rowWords = gathered.data() + i * n;
      if (aligned) {
        VgaWritePlaneWords(row, n, rowWords);
      } else {
        ShiftRowRight(rowWords, n, s, values.data());
        VgaTouchPlaneWords(row, screenBytes, values.data(), masks);
      }
      row = static_cast<uint16_t>(row + BytesPerRow);
    }
  }
}

}  // namespace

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

  // Unless the row is put whole bytes as they are, every screen byte is
  // written by a read-modify-write under the Bit Mask that selects the
  // image's bits in it, so the bits outside keep the screen's pixels: the
  // image mask W[k] (FFh, and m for the last byte) shifted as the data is,
  // the same for every row. A shifted row's last byte carries only the bits
  // that spill over, and its mask may be 0.
  std::array<uint8_t, FixedRowBytes> maskRoom{};
  std::vector<uint8_t> maskHeap;
  uint8_t* masks = RowRoom(maskRoom, maskHeap, screenBytes);
  if (!aligned) {
    ShiftRow([n, m](uint32_t k) -> unsigned { return k + 1 < n ? 0xFF : m; }, n, s, masks);
  }

  SetGc(GcFunction, static_cast<uint8_t>(mode & 0x18));
  SetGc(GcMode, 0x08);      // write mode 0, read mode 1
  SetGc(GcDontCare, 0x00);  // reads return FFh and only load the latches
  SetGc(GcBitMask, 0xFF);

  // The blocks fold into one pass when the copy function replaces the
  // screen's bits, so each plane ends with its own block whatever the
  // others wrote, and when no screen byte is reached by two rows: rows no
  // wider than the distance between them, and not so many that they come
  // round the window onto the first. Such a row also fits in fixed room.
  const bool folds = (mode & 0x18) == 0 && h != 0 && n != 0 && screenBytes <= BytesPerRow &&
                     (uint32_t{h} - 1) * BytesPerRow + screenBytes <= VgaPlaneBytes;
  if (folds) {
    PutFolded(first, h, n, s, aligned, invert, in, masks);
  } else {
    std::array<uint8_t, FixedRowBytes> dataRoom;
    std::vector<uint8_t> dataHeap;
    PutBlocks(first, h, n, s, aligned, invert, in, masks, RowRoom(dataRoom, dataHeap, screenBytes));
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
