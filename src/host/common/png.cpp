/*
 * Converts between RgbImage and PNG data through libspng. Encoding first tries to reduce the image
 * to a palette, and the outcome picks the colour type, the palette chunk and the pixel buffer
 * handed to the library. Both read paths get a context with its limits already set, attach a
 * memory buffer or a file to it, and then share one decoding routine. Failures come back as an
 * empty vector or as false with a reason, and the smart pointers release contexts and files on
 * each return.
 */
#include "host/common/png.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace {

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Chunks other than the image data are kept in memory while reading; no
// chunk of a screenshot comes near this.
constexpr std::size_t MostChunkBytes = std::size_t{4} << 20;

// The palette of the image when it has at most 256 colours, with each
// pixel's index; empty when it has more.
std::vector<uint32_t> IndexColours(const RgbImage& image, std::vector<uint8_t>& indices) {
  // Maps a colour to its place in the palette; places are given in order of first appearance.
  std::map<uint32_t, uint8_t> seen;
  std::vector<uint32_t> palette;
  indices.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t c = image.Pixel(x, y);
      auto found = seen.find(c);
      if (found == seen.end()) {
        // A 257th colour ends the search. The indices are then only partly filled, so a caller
        // must look at the palette before using them.
        if (palette.size() == 256) return {};
        // The size before the push is the new colour's index, at most 255 here, so it fits a byte.
        found = seen.emplace(c, static_cast<uint8_t>(palette.size())).first;
        palette.push_back(c);
      }
      indices[std::size_t(y) * image.width + x] = found->second;
    }
  }
  return palette;
}

// The reason for a file the library refuses, in its own words.
std::string Damaged(int failed) {
  return std::string("is not a PNG or is damaged (") + spng_strerror(failed) + ")";
}

// A reader whose source is already set: checks the header against the limit,
// then unpacks the pixels as 8-bit RGB.
bool Decode(spng_ctx* ctx, PngSizeLimit limit, RgbImage& image, std::string& error) {
  spng_ihdr header{};
  if (const int failed = spng_get_ihdr(ctx, &header)) {
    // These two codes come from the limits NewReader sets, and get a message of their own because
    // the file itself may be sound.
    if (failed == SPNG_EUSER_WIDTH || failed == SPNG_EUSER_HEIGHT) {
      error = "is larger than " + std::to_string(limit.width) + " x " +
              std::to_string(limit.height) + " pixels";
    } else {
      error = Damaged(failed);
    }
    return false;
  }
  std::size_t size = 0;
  if (const int failed = spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size)) {
    error = Damaged(failed);
    return false;
  }
  // The library's own figure sizes the buffer, after the header has passed the limits, so a huge
  // claimed size allocates nothing.
  std::vector<uint8_t> rgb(size);
  if (const int failed = spng_decode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0)) {
    error = Damaged(failed);
    return false;
  }
  // The chunks after the pixels, up to the end chunk, so that a cut or
  // damaged end of the file is refused too.
  if (const int failed = spng_decode_chunks(ctx)) {
    error = Damaged(failed);
    return false;
  }
  // The caller's image is touched only once every check has passed; after a failure it still holds
  // what it held before.
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.rgb = std::move(rgb);
  return true;
}

// A new reader that refuses images beyond `limit` and damaged chunks.
Context NewReader(PngSizeLimit limit) {
  Context ctx(spng_ctx_new(0));
  if (!ctx) return ctx;
  spng_set_image_limits(ctx.get(), static_cast<uint32_t>(limit.width),
                        static_cast<uint32_t>(limit.height));
  spng_set_chunk_limits(ctx.get(), MostChunkBytes, MostChunkBytes);
  // The first action is for critical chunks, the second for ancillary ones: a bad checksum in
  // either fails the read instead of dropping the chunk.
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  return ctx;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
  std::vector<uint8_t> indices;
  const std::vector<uint32_t> palette = IndexColours(image, indices);
  // An image without pixels also has an empty palette, so it takes the RGB path and is refused
  // with its zero size at the header.
  const bool indexed = !palette.empty();

  Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return {};
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(image.width);
  header.height = static_cast<uint32_t>(image.height);
  header.bit_depth = 8;
  header.color_type = indexed ? SPNG_COLOR_TYPE_INDEXED : SPNG_COLOR_TYPE_TRUECOLOR;
  if (spng_set_ihdr(ctx.get(), &header) != 0) return {};
  if (indexed) {
    spng_plte plte{};
    plte.n_entries = static_cast<uint32_t>(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // Pixel packs a colour as 0xRRGGBB: 0xAA5500 becomes red 0xAA, green 0x55, blue 0.
      plte.entries[i].red = static_cast<uint8_t>(palette[i] >> 16);
      plte.entries[i].green = static_cast<uint8_t>(palette[i] >> 8);
      plte.entries[i].blue = static_cast<uint8_t>(palette[i]);
    }
    if (spng_set_plte(ctx.get(), &plte) != 0) return {};
  }
  // SPNG_FMT_PNG below means the pixels already have the header's layout: one index byte each when
  // indexed, three bytes each for RGB.
  const std::vector<uint8_t>& pixels = indexed ? indices : image.rgb;
  if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                        SPNG_ENCODE_FINALIZE) != 0) {
    return {};
  }
  std::size_t size = 0;
  int failed = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &size, &failed);
  if (buffer == nullptr) return {};
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  std::vector<uint8_t> out(bytes, bytes + size);
  // The library hands ownership of its malloc'd buffer to the caller, so it is copied and then
  // freed here.
  std::free(buffer);
  return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, PngSizeLimit limit, RgbImage& image,
               std::string& error) {
  Context ctx = NewReader(limit);
  if (!ctx) {
    error = "out of memory";
    return false;
  }
  // The context refers to these bytes without copying them; they must stay alive until Decode
  // returns.
  if (const int failed = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
    error = Damaged(failed);
    return false;
  }
  return Decode(ctx.get(), limit, image, error);
}

bool WritePngFile(const std::string& path, const RgbImage& image, std::string& error) {
  // Encoding comes before opening, since opening truncates: an image that cannot be encoded leaves
  // an existing file as it was.
  const std::vector<uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) {
    error = "cannot be encoded";
    return false;
  }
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

bool ReadPngFile(const std::string& path, PngSizeLimit limit, RgbImage& image,
                 std::string& error) {
  // Declared before the context, so it is destroyed after it and the file stays open as long as
  // the context can read from it.
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot be read";
    return false;
  }
  Context ctx = NewReader(limit);
  if (!ctx) {
    error = "out of memory";
    return false;
  }
  if (const int failed = spng_set_png_file(ctx.get(), file.get())) {
    error = Damaged(failed);
    return false;
  }
  return Decode(ctx.get(), limit, image, error);
}
