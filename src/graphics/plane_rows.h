// A row of an image buffer as plane words. The buffer keeps each plane in a
// block of its own (plane 3 first), the adapter all four planes of a byte
// address in one word (plane p in bits 8p..8p+7). Saving and putting an
// image turn rows from one form into the other, and shift them to the
// pixel, in all four planes at once. These run for every row of every
// saved and put image, so they are defined here, inline, where the
// compiler can fit them to their loops.
#pragma once

#include <cstdint>
#include <cstring>

// A byte repeated in all four planes of a plane word.
constexpr uint32_t InAllPlanes(unsigned byte) {
  return (byte & 0xFFu) * 0x01010101u;
}

namespace plane_rows_detail {

// Four rows of eight bytes, r[i] byte j, turned about: byte i of the low
// half of result j is r[i] byte j, and of its high half r[i] byte j + 4.
// So the rows of the four planes become the plane words of columns j and
// j + 4. The bytes trade places in pairs, then the pairs of bytes: a few
// operations for eight columns.
struct Quad {
  uint64_t r[4];
};

inline Quad TurnAbout(const Quad& q) {
  constexpr uint64_t bytes = 0x00FF00FF00FF00FFull;
  constexpr uint64_t pairs = 0x0000FFFF0000FFFFull;
  const uint64_t t0 = (q.r[0] & bytes) | ((q.r[1] & bytes) << 8);
  const uint64_t t1 = ((q.r[0] >> 8) & bytes) | (q.r[1] & ~bytes);
  const uint64_t t2 = (q.r[2] & bytes) | ((q.r[3] & bytes) << 8);
  const uint64_t t3 = ((q.r[2] >> 8) & bytes) | (q.r[3] & ~bytes);
  return {{(t0 & pairs) | ((t2 & pairs) << 16), (t1 & pairs) | ((t3 & pairs) << 16),
           ((t0 >> 16) & pairs) | (t2 & ~pairs), ((t1 >> 16) & pairs) | (t3 & ~pairs)}};
}

inline uint64_t Load8(const uint8_t* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace plane_rows_detail

// Byte k of a row in each of the four plane blocks, `block` bytes apart
// from `in` (plane 3 first), gathered into plane word k, k = 0 .. n - 1, and
// XORed with `inverted`. Only the row's own bytes are read.
inline void GatherRow(const uint8_t* in, uint32_t block, uint32_t n, uint32_t inverted,
                      uint32_t* words) {
  using namespace plane_rows_detail;
  const uint64_t invertedPair = uint64_t{inverted} * 0x100000001ull;
  uint32_t k = 0;
  for (; k + 8 <= n; k += 8) {
    const Quad planes = {
        {Load8(in + 3 * block + k), Load8(in + 2 * block + k), Load8(in + block + k), Load8(in + k)}};
    const Quad columns = TurnAbout(planes);
    for (int j = 0; j < 4; ++j) {
      const uint64_t pair = columns.r[j] ^ invertedPair;
      words[k + j] = static_cast<uint32_t>(pair);
      words[k + j + 4] = static_cast<uint32_t>(pair >> 32);
    }
  }
  for (; k < n; ++k) {
    words[k] = (uint32_t{in[k]} << 24 | uint32_t{in[block + k]} << 16 |
                uint32_t{in[2 * block + k]} << 8 | in[3 * block + k]) ^
               inverted;
  }
}

// The other way: plane word k into byte k of the row in each plane block.
// (Byte by byte, which the compiler turns into vector operations, is
// cheaper here than turning eight columns about.)
inline void ScatterRow(const uint32_t* __restrict words, uint32_t n, uint32_t block,
                       uint8_t* __restrict out) {
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t w = words[k];
    out[k] = static_cast<uint8_t>(w >> 24);
    out[block + k] = static_cast<uint8_t>(w >> 16);
    out[2 * block + k] = static_cast<uint8_t>(w >> 8);
    out[3 * block + k] = static_cast<uint8_t>(w);
  }
}

// A row of n words (n >= 1) put s pixels (0..7) to the right, into n
// words, or n + 1 when s is not 0: word k takes the low bits of word k - 1
// and the high bits of word k, in each plane, with nothing beyond either
// end.
inline void ShiftRowRight(const uint32_t* __restrict words, uint32_t n, unsigned s,
                          uint32_t* __restrict out) {
  const unsigned t = 8 - s;
  const uint32_t kept = InAllPlanes(0xFFu >> s);
  const uint32_t spilled = InAllPlanes(0xFFu << t);
  out[0] = (words[0] >> s) & kept;
  for (uint32_t k = 1; k < n; ++k) {
    out[k] = ((words[k - 1] << t) & spilled) | ((words[k] >> s) & kept);
  }
  if (s != 0) out[n] = (words[n - 1] << t) & spilled;
}

// A row taken from s pixels (0..7) to the right, in place: word k takes
// the high bits of word k and the low bits of word k + 1, in each plane,
// for k = 0 .. n - 1 (word n is read, not changed). Left to right, each
// before its right neighbour changes.
inline void ShiftRowLeft(uint32_t* words, uint32_t n, unsigned s) {
  const unsigned t = 8 - s;
  const uint32_t own = InAllPlanes(0xFFu << s);
  const uint32_t fromNext = InAllPlanes(0xFFu >> t);
  for (uint32_t k = 0; k < n; ++k) {
    words[k] = ((words[k] << s) & own) | ((words[k + 1] >> t) & fromNext);
  }
}
