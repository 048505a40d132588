#include "platform/vga_convert.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/vga.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VIMO_X86 1
#endif

namespace {

// The sixteen colours of the palette in the order asked for.
std::array<uint32_t, 16> Colours(PixelOrder order) {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const uint32_t argb = EgaColorToRgb(Vga.palette[i]);
    if (order == PixelOrder::Argb) {
      colours[i] = argb;
    } else {
      // Bytes R, G, B, A in memory on a little-endian host.
      const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      colours[i] = 0xFF000000u | (b << 16) | (g << 8) | r;
    }
  }
  return colours;
}

// ---- The portable path --------------------------------------------------

// Rearranges a plane word (plane p in byte p, pixel 7 - b in bit b) so that
// byte j holds the two pixels of bits 2j + 1 and 2j: bits 2p and 2p + 1 of
// byte j come from plane p. It is the transpose of a 4 x 4 matrix of 2-bit
// elements, done as two exchanges of off-diagonal blocks.
uint32_t PairsFromPlanes(uint32_t x) {
  uint32_t t = (x ^ (x >> 12)) & 0x0000F0F0u;
  x ^= t ^ (t << 12);
  t = (x ^ (x >> 6)) & 0x00CC00CCu;
  x ^= t ^ (t << 6);
  return x;
}

// The two colour indices of a pixel pair as PairsFromPlanes lays it out.
constexpr uint8_t LeftColour(uint8_t pair) {
  return uint8_t(((pair >> 1) & 1) | ((pair >> 2) & 2) | ((pair >> 3) & 4) | ((pair >> 4) & 8));
}
constexpr uint8_t RightColour(uint8_t pair) {
  return uint8_t((pair & 1) | ((pair >> 1) & 2) | ((pair >> 2) & 4) | ((pair >> 3) & 8));
}

// Both pixels of every pair value, left one first in memory, kept from one
// conversion to the next while the colours stay the same: a frame of a few
// changed rows would otherwise spend more on the table than on its pixels.
struct PairTable {
  std::array<uint32_t, 16> colours{};
  bool built = false;
  std::array<uint64_t, 256> pairs{};
};

const std::array<uint64_t, 256>& PairsFor(const std::array<uint32_t, 16>& colours) {
  static PairTable table;
  if (table.built && table.colours == colours) return table.pairs;
  for (int v = 0; v < 256; ++v) {
    table.pairs[v] = colours[LeftColour(uint8_t(v))] | uint64_t{colours[RightColour(uint8_t(v))]}
                                                           << 32;
  }
  table.colours = colours;
  table.built = true;
  return table.pairs;
}

void ConvertPortable(const uint32_t* planes, std::size_t words, uint32_t* out,
                     const std::array<uint32_t, 16>& colours) {
  const std::array<uint64_t, 256>& pairs = PairsFor(colours);
  for (std::size_t a = 0; a < words; ++a) {
    const uint32_t x = PairsFromPlanes(planes[a]);
    // Byte 3 holds the leftmost pair (bits 7 and 6), byte 0 the rightmost.
    const uint64_t quad[4] = {pairs[x >> 24], pairs[(x >> 16) & 0xFF], pairs[(x >> 8) & 0xFF],
                              pairs[x & 0xFF]};
    std::memcpy(out + a * 8, quad, sizeof quad);
  }
}

// ---- The vector path ------------------------------------------------------

#ifdef VIMO_X86
// Eight pixels a step: the plane word in all eight lanes, lane k shifted
// right by 7 - k, so that bit 0 of each plane's byte is pixel k's bit of
// that plane. A multiply-add of the bytes by 1, 2, 4 (and 8) and a fold of
// the two halves make the colour index; a permute looks it up.
//
// AVX2's permute reaches eight colours: one over the lower eight and one
// over the upper eight read the index's low three bits, and plane 3's bit,
// shifted left by k to the lane's sign bit, picks between them.
__attribute__((target("avx2"))) void ConvertAvx2(const uint32_t* planes, std::size_t words,
                                                 uint32_t* out,
                                                 const std::array<uint32_t, 16>& colours) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours.data()));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours.data() + 8));
  const __m256i toBitZero = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const __m256i toSign = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i bitZeros = _mm256_set1_epi32(0x01010101);
  const __m256i weights = _mm256_set1_epi32(0x00040201);
  for (std::size_t a = 0; a < words; ++a) {
    const __m256i word = _mm256_set1_epi32(static_cast<int>(planes[a]));
    const __m256i bits = _mm256_and_si256(_mm256_srlv_epi32(word, toBitZero), bitZeros);
    __m256i index = _mm256_maddubs_epi16(bits, weights);
    index = _mm256_or_si256(index, _mm256_srli_epi32(index, 16));
    const __m256 pick = _mm256_castsi256_ps(_mm256_sllv_epi32(word, toSign));
    const __m256i fromLow = _mm256_permutevar8x32_epi32(low, index);
    const __m256i fromHigh = _mm256_permutevar8x32_epi32(high, index);
    const __m256i pixels = _mm256_castps_si256(
        _mm256_blendv_ps(_mm256_castsi256_ps(fromLow), _mm256_castsi256_ps(fromHigh), pick));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + a * 8), pixels);
  }
}

// GCC's AVX-512 headers fill the unused operand of the unmasked forms with
// an undefined value and then warn that it may be used uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The same sixteen pixels a step: AVX-512's permute reaches all sixteen
// colours, so the index is looked up once.
__attribute__((target("avx512f,avx512bw"))) void ConvertAvx512(
    const uint32_t* planes, std::size_t words, uint32_t* out,
    const std::array<uint32_t, 16>& colours) {
  const __m512i table = _mm512_loadu_si512(colours.data());
  const __m512i spread = _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  const __m512i toBitZero = _mm512_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i bitZeros = _mm512_set1_epi32(0x01010101);
  const __m512i weights = _mm512_set1_epi32(0x08040201);
  std::size_t a = 0;
  for (; a + 2 <= words; a += 2) {
    const __m512i two =
        _mm512_zextsi128_si512(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(planes + a)));
    const __m512i word = _mm512_permutexvar_epi32(spread, two);
    const __m512i bits = _mm512_and_si512(_mm512_srlv_epi32(word, toBitZero), bitZeros);
    __m512i index = _mm512_maddubs_epi16(bits, weights);
    index = _mm512_or_si512(index, _mm512_srli_epi32(index, 16));
    _mm512_storeu_si512(out + a * 8, _mm512_permutexvar_epi32(index, table));
  }
  if (a < words) ConvertAvx2(planes + a, words - a, out + a * 8, colours);
}
#pragma GCC diagnostic pop

#endif

VgaConversion BestConversion() {
#ifdef VIMO_X86
  static const VgaConversion best =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
          ? VgaConversion::Avx512
      : __builtin_cpu_supports("avx2") ? VgaConversion::Avx2
                                       : VgaConversion::Portable;
  return best;
#else
  return VgaConversion::Portable;
#endif
}

VgaConversion Chosen = BestConversion();

void Convert(const uint32_t* planes, std::size_t words, uint32_t* out, PixelOrder order) {
  const std::array<uint32_t, 16> colours = Colours(order);
  switch (Chosen) {
#ifdef VIMO_X86
    case VgaConversion::Avx512:
      ConvertAvx512(planes, words, out, colours);
      return;
    case VgaConversion::Avx2:
      ConvertAvx2(planes, words, out, colours);
      return;
#endif
    default:
      ConvertPortable(planes, words, out, colours);
      return;
  }
}

}  // namespace

void VgaConvertRows(uint32_t* out, int first, int end, PixelOrder order) {
  constexpr int maxRows = VgaPlaneBytes / VgaBytesPerRow;
  first = std::clamp(first, 0, maxRows);
  end = std::clamp(end, first, maxRows);
  const std::size_t from = std::size_t(first) * VgaBytesPerRow;
  const std::size_t words = std::size_t(end - first) * VgaBytesPerRow;
  Convert(Vga.planes.data() + from, words, out + from * 8, order);
}

void VgaConvertFrame(uint32_t* out, int height, PixelOrder order) {
  VgaConvertRows(out, 0, height, order);
}

VgaConversion VgaBestConversion() {
  return BestConversion();
}

VgaConversion VgaConversionInUse() {
  return Chosen;
}

void SetVgaConversion(VgaConversion path) {
  Chosen = std::min(path, BestConversion());
}
