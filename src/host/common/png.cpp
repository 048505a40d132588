#include "host/common/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/machine.h"
#include "platform/vga.h"

namespace {

constexpr std::array<uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  return packed;
}

// The palette of the image when it has at most 256 colours, with each
// pixel's index; empty when it has more.
std::vector<uint32_t> IndexColours(const RgbImage& image, std::vector<uint8_t>& indices) {
  std::map<uint32_t, uint8_t> seen;
  std::vector<uint32_t> palette;
  indices.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t c = image.Pixel(x, y);
      auto found = seen.find(c);
      if (found == seen.end()) {
        if (palette.size() == 256) return {};
        found = seen.emplace(c, static_cast<uint8_t>(palette.size())).first;
        palette.push_back(c);
      }
      indices[std::size_t(y) * image.width + x] = found->second;
    }
  }
  return palette;
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Undoes the row filters in place; `bpp` is the bytes per complete pixel
// (at least 1), `stride` the bytes of one row without its filter byte.
bool Unfilter(std::vector<uint8_t>& data, int height, std::size_t stride, std::size_t bpp,
              std::string& error) {
  std::vector<uint8_t> prior(stride, 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data.data() + std::size_t(y) * (stride + 1);
    const uint8_t filter = row[0];
    uint8_t* cur = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? cur[i - bpp] : 0;
      const int b = prior[i];
      const int c = i >= bpp ? prior[i - bpp] : 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          cur[i] = static_cast<uint8_t>(cur[i] + a);
          break;
        case 2:
          cur[i] = static_cast<uint8_t>(cur[i] + b);
          break;
        case 3:
          cur[i] = static_cast<uint8_t>(cur[i] + ((a + b) >> 1));
          break;
        case 4:
          cur[i] = static_cast<uint8_t>(cur[i] + Paeth(a, b, c));
          break;
        default:
          error = "unknown row filter " + std::to_string(filter);
          return false;
      }
    }
    std::memcpy(prior.data(), cur, stride);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
  std::vector<uint8_t> indices;
  const std::vector<uint32_t> palette = IndexColours(image, indices);
  const bool indexed = !palette.empty();

  std::vector<uint8_t> out(Signature.begin(), Signature.end());
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(image.width));
  PutU32(header, static_cast<uint32_t>(image.height));
  header.push_back(8);                // bits per sample
  header.push_back(indexed ? 3 : 2);  // colour type
  header.push_back(0);                // deflate
  header.push_back(0);                // adaptive filtering
  header.push_back(0);                // not interlaced
  PutChunk(out, "IHDR", header);

  if (indexed) {
    std::vector<uint8_t> plte;
    for (uint32_t c : palette) {
      plte.push_back(static_cast<uint8_t>(c >> 16));
      plte.push_back(static_cast<uint8_t>(c >> 8));
      plte.push_back(static_cast<uint8_t>(c));
    }
    PutChunk(out, "PLTE", plte);
  }

  const std::size_t stride = std::size_t(image.width) * (indexed ? 1 : 3);
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    if (indexed) {
      const auto row = indices.begin() + std::ptrdiff_t(y) * image.width;
      raw.insert(raw.end(), row, row + image.width);
    } else {
      const auto row = image.rgb.begin() + std::ptrdiff_t(y) * std::ptrdiff_t(stride);
      raw.insert(raw.end(), row, row + std::ptrdiff_t(stride));
    }
  }
  PutChunk(out, "IDAT", Deflate(raw));
  PutChunk(out, "IEND", {});
  return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error) {
  if (bytes.size() < Signature.size() ||
      !std::equal(Signature.begin(), Signature.end(), bytes.begin())) {
    error = "not a PNG file";
    return false;
  }
  uint32_t width = 0, height = 0;
  uint8_t depth = 0, colourType = 0;
  bool haveHeader = false, haveEnd = false;
  std::vector<uint8_t> palette, packed;
  std::size_t at = Signature.size();
  while (at + 12 <= bytes.size()) {
    const uint32_t length = GetU32(&bytes[at]);
    if (length > bytes.size() - at - 12) break;
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = &bytes[at + 8];
    const uLong crc = crc32(0L, type, length + 4);
    if (crc != GetU32(data + length)) {
      error = "damaged chunk (bad checksum)";
      return false;
    }
    if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
      width = GetU32(data);
      height = GetU32(data + 4);
      depth = data[8];
      colourType = data[9];
      if (data[10] != 0 || data[11] != 0) {
        error = "unknown compression or filter method";
        return false;
      }
      if (data[12] != 0) {
        error = "interlaced images are not read";
        return false;
      }
      haveHeader = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.assign(data, data + length);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      haveEnd = true;
      break;
    }
    at += 12 + length;
  }
  if (!haveHeader || !haveEnd) {
    error = "truncated PNG file";
    return false;
  }
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    error = "unsupported image size";
    return false;
  }

  std::size_t channels = 0;
  switch (colourType) {
    case 0:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 3:
      channels = 1;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      error = "unknown colour type";
      return false;
  }
  const bool depthOk = depth == 8 || (colourType == 3 && (depth == 1 || depth == 2 || depth == 4));
  if (!depthOk) {
    error = "only 8-bit samples (and 1, 2 or 4-bit palettes) are read";
    return false;
  }
  if (colourType == 3 && (palette.empty() || palette.size() % 3 != 0)) {
    error = "indexed image without a palette";
    return false;
  }

  const std::size_t stride = (std::size_t(width) * channels * depth + 7) / 8;
  const std::size_t bpp = std::max<std::size_t>(1, channels * depth / 8);
  // Deflate never packs more than 1032 bytes into one, so a header that
  // promises more rows than the data could hold is refused before the rows
  // are allocated.
  constexpr std::size_t MostDeflateRatio = 1032;
  if ((stride + 1) * height > packed.size() * MostDeflateRatio + 64) {
    error = "image data too short for its size";
    return false;
  }
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = "damaged image data";
    return false;
  }
  if (!Unfilter(raw, static_cast<int>(height), stride, bpp, error)) return false;

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.assign(std::size_t(width) * height * 3, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + std::size_t(y) * (stride + 1) + 1;
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* px = &image.rgb[(std::size_t(y) * width + x) * 3];
      if (colourType == 3) {
        const int perByte = 8 / depth;
        const int shift = 8 - depth * (1 + int(x % perByte));
        const std::size_t index = (row[x / perByte] >> shift) & ((1 << depth) - 1);
        if (index * 3 + 2 >= palette.size()) {
          error = "palette index out of range";
          return false;
        }
        std::copy_n(&palette[index * 3], 3, px);
      } else if (colourType == 0 || colourType == 4) {
        std::fill_n(px, 3, row[x * channels]);
      } else {
        std::copy_n(&row[x * channels], 3, px);
      }
    }
  }
  return true;
}

bool WritePngFile(const std::string& path, const RgbImage& image, std::string& error) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot be written";
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) {
    error = "cannot be written";
    return false;
  }
  return true;
}

bool ReadPngFile(const std::string& path, RgbImage& image, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be read";
    return false;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  return DecodePng(bytes, image, error);
}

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

RgbImage CaptureScreen() {
  const int width = ScreenWidth();
  const int height = ScreenHeight();
  std::vector<uint32_t> argb(std::size_t(width) * height);
  VgaConvertFrame(argb.data(), height, PixelOrder::Argb);
  return ImageFromArgb(argb.data(), width, height);
}

std::size_t CountDifferentPixels(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) {
    return std::size_t(std::max(a.width, b.width)) * std::max(a.height, b.height);
  }
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0) ++differ;
  }
  return differ;
}

std::string ActualImagePath(const std::string& golden) {
  const std::string suffix = ".png";
  if (golden.size() > suffix.size() &&
      golden.compare(golden.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return golden.substr(0, golden.size() - suffix.size()) + ".actual.png";
  }
  return golden + ".actual.png";
}
