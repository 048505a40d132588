// Writes the PNG fuzzer's seed images into the folder given: one small image
// of every colour type and sample depth the reader takes, using every row
// filter, so the fuzzer starts past the header and the inflate.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (24 - 8 * i)));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, uint32_t(crc32(0L, out.data() + start, uInt(out.size() - start))));
}

void Write(const std::string& dir, int colourType, int depth, int channels) {
  const uint32_t width = 5, height = 5;
  const std::size_t stride = (width * channels * depth + 7) / 8;
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(uint8_t(y));  // filters 0 to 4, one per row
    for (std::size_t i = 0; i < stride; ++i) raw.push_back(uint8_t(i * 37 + y * 11));
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9);
  packed.resize(size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, width);
  PutU32(header, height);
  header.insert(header.end(), {uint8_t(depth), uint8_t(colourType), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  if (colourType == 3) {
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), 7});
    PutChunk(out, "PLTE", palette);
  }
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});

  const std::string path =
      dir + "/seed-" + std::to_string(colourType) + "-" + std::to_string(depth) + ".png";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  Write(dir, 0, 8, 1);
  Write(dir, 2, 8, 3);
  Write(dir, 4, 8, 2);
  Write(dir, 6, 8, 4);
  for (int depth : {1, 2, 4, 8}) Write(dir, 3, depth, 1);
  return 0;
}
