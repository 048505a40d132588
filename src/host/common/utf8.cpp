/*
 * Decodes in one forward pass: the lead byte gives the length and the first bits, and each
 * continuation byte adds six more. A sequence that fails any test advances by one byte only.
 */
#include "host/common/utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      c = lead & 0x07;
    }
    bool ok = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 AF gives 0x2F, below least[3] = 0x800, so it is refused. The two bytes left then fail
    // as leads, making three U+FFFD.
    if (ok && (c < least[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(Replacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}
