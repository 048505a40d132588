// Feeds arbitrary bytes to the PNG reader that expect-shot compares the
// screen with, limited to the largest screen as expect-shot reads. Every
// input must come back as an image within that size whose pixels fill it
// exactly, or as a reason; never a crash, a hang or a huge allocation. The
// library itself (Debian's libspng) is not built for coverage, so the fuzzer
// steers by what our side of it does.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/png.h"
#include "host/common/screen_image.h"

namespace {

uint32_t GetU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Mutations almost never keep a chunk's checksum right, so each input is also
// tried with every whole chunk's checksum made to match, to reach the code
// behind the check.
std::vector<uint8_t> WithChecksums(std::vector<uint8_t> bytes) {
  std::size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = GetU32(&bytes[at]);
    if (length > bytes.size() - at - 12) break;
    const uLong crc = crc32(0L, &bytes[at + 4], length + 4);
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return bytes;
}

constexpr PngSizeLimit Screen = {LargestScreenWidth, LargestScreenHeight};

void Decode(const std::vector<uint8_t>& bytes) {
  RgbImage image;
  std::string error;
  if (DecodePng(bytes, Screen, image, error)) {
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (image.width > Screen.width || image.height > Screen.height) std::abort();
    if (image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3) std::abort();
    // A decoded image must survive the round trip through the writer.
    RgbImage again;
    std::string ignored;
    if (!DecodePng(EncodePng(image), Screen, again, ignored) || again.rgb != image.rgb) std::abort();
    return;
  }
  if (error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  Decode(bytes);
  Decode(WithChecksums(bytes));
  return 0;
}
