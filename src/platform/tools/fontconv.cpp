// Build-time tool: converts gzip-compressed console fonts (PSF 1 or 2, with a
// Unicode table) into the adapter ROM's 8 x 14 and 8 x 16 fonts in the
// code-page-437 layout, written as a C++ source file.
//
//   fontconv <output.cpp> 14 <font.psf.gz>... 16 <font.psf.gz>...
//
// Each of the 256 codes takes the glyph that the first font listed for its
// height maps to that code's Unicode character (later fonts fill what the
// first lacks); a code no font has stays blank and is listed on stdout.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../cp437.h"

namespace {

// The Unicode character shown by each code of code page 437 (0 for none).
constexpr std::array<uint32_t, 256> Cp437 = [] {
  std::array<uint32_t, 256> t{};
  constexpr uint32_t low[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 32; i < 127; ++i) t[i] = uint32_t(i);
  t[127] = 0x2302;
  for (int i = 0; i < 128; ++i) t[128 + i] = Cp437Upper[i];
  return t;
}();

// Look-alikes tried when a font lacks the exact character.
const std::map<uint32_t, uint32_t> Alternatives = {
    {0x00DF, 0x03B2}, {0x00B5, 0x03BC}, {0x03C6, 0x03D5}, {0x2219, 0x00B7}, {0x00A0, 0x0020},
    {0x03B5, 0x2208}, {0x2022, 0x2219}, {0x25BA, 0x25B6}, {0x25C4, 0x25C0}};

struct Font {
  int height = 0;
  std::vector<uint8_t> glyphs;          // height bytes per glyph
  std::map<uint32_t, int> byCodePoint;  // first glyph that shows the character
};

bool ReadGzip(const std::string& path, std::vector<uint8_t>& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::array<uint8_t, 65536> chunk;
  int n;
  while ((n = gzread(f, chunk.data(), unsigned(chunk.size()))) > 0) {
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
  }
  gzclose(f);
  return n == 0;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}

void Map(Font& font, uint32_t cp, int glyph) {
  font.byCodePoint.emplace(cp, glyph);
}

// PSF 1: 8 pixels wide, a 4-byte header, then 256 or 512 glyphs and an
// optional table of little-endian 16-bit code points per glyph.
bool ParsePsf1(const std::vector<uint8_t>& d, Font& font) {
  const int mode = d[2];
  font.height = d[3];
  const int count = (mode & 0x01) ? 512 : 256;
  const size_t glyphBytes = size_t(count) * size_t(font.height);
  if (d.size() < 4 + glyphBytes) return false;
  font.glyphs.assign(d.begin() + 4, d.begin() + 4 + long(glyphBytes));
  if ((mode & 0x06) == 0) {
    for (int i = 0; i < 256; ++i) Map(font, uint32_t(i), i);
    return true;
  }
  size_t at = 4 + glyphBytes;
  for (int g = 0; g < count && at + 1 < d.size(); ++g) {
    bool sequence = false;
    for (; at + 1 < d.size(); at += 2) {
      const uint32_t v = uint32_t(d[at]) | uint32_t(d[at + 1]) << 8;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE) sequence = true;
      if (!sequence) Map(font, v, g);
    }
    at += 2;
  }
  return true;
}

// PSF 2: a 32-byte header with the glyph geometry, then the glyphs and an
// optional table of UTF-8 strings per glyph, each ended by FFh.
bool ParsePsf2(const std::vector<uint8_t>& d, Font& font) {
  if (d.size() < 32) return false;
  const uint32_t headerSize = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16);
  const uint32_t charSize = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
  if (width != 8 || charSize != height) return false;
  font.height = int(height);
  const size_t glyphBytes = size_t(count) * charSize;
  if (d.size() < headerSize + glyphBytes) return false;
  font.glyphs.assign(d.begin() + headerSize, d.begin() + long(headerSize + glyphBytes));
  if ((flags & 1) == 0) {
    for (uint32_t i = 0; i < count && i < 256; ++i) Map(font, i, int(i));
    return true;
  }
  size_t at = headerSize + glyphBytes;
  for (uint32_t g = 0; g < count && at < d.size(); ++g) {
    bool sequence = false;
    while (at < d.size() && d[at] != 0xFF) {
      if (d[at] == 0xFE) {
        sequence = true;
        ++at;
        continue;
      }
      const uint8_t b = d[at];
      const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
      uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
      for (int k = 1; k <= extra && at + size_t(k) < d.size(); ++k)
        cp = cp << 6 | (d[at + size_t(k)] & 0x3F);
      at += size_t(extra) + 1;
      if (!sequence) Map(font, cp, int(g));
    }
    ++at;
  }
  return true;
}

bool Load(const std::string& path, Font& font) {
  std::vector<uint8_t> d;
  if (!ReadGzip(path, d) || d.size() < 4) return false;
  if (d[0] == 0x36 && d[1] == 0x04) return ParsePsf1(d, font);
  if (d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) return ParsePsf2(d, font);
  return false;
}

// The glyph of one Unicode character in the first font that has it (or a
// look-alike), null if none has.
const uint8_t* FindGlyph(const std::vector<Font>& fonts, uint32_t cp) {
  for (const Font& font : fonts) {
    auto it = font.byCodePoint.find(cp);
    if (it != font.byCodePoint.end()) return &font.glyphs[size_t(it->second) * size_t(font.height)];
  }
  return nullptr;
}

bool Emit(std::ofstream& out, const char* name, const std::vector<Font>& fonts,
          const std::string& sources) {
  const int height = fonts.front().height;
  std::vector<uint8_t> rom(size_t(256) * size_t(height), 0);
  std::string missing;
  for (int c = 1; c < 256; ++c) {
    const uint8_t* g = FindGlyph(fonts, Cp437[c]);
    auto alt = Alternatives.find(Cp437[c]);
    if (g == nullptr && alt != Alternatives.end()) g = FindGlyph(fonts, alt->second);
    if (g == nullptr) {
      char buf[8];
      std::snprintf(buf, sizeof buf, " %02X", c);
      missing += buf;
      continue;
    }
    std::copy(g, g + height, rom.begin() + long(c * height));
  }
  std::printf("%s from %s: blank codes:%s\n", name, sources.c_str(),
              missing.empty() ? " none" : missing.c_str());
  out << "\n// From " << sources << ".\nconst std::array<uint8_t, 256 * " << height << "> " << name
      << " = {";
  for (size_t i = 0; i < rom.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    char buf[8];
    std::snprintf(buf, sizeof buf, " 0x%02X,", rom[i]);
    out << buf;
  }
  out << "\n};\n";
  return bool(out);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: fontconv <out.cpp> 14 <font.psf.gz>... 16 <font.psf.gz>...\n");
    return 2;
  }
  std::map<int, std::vector<Font>> fonts;
  std::map<int, std::string> sources;
  int height = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "14" || arg == "16") {
      height = std::stoi(arg);
      continue;
    }
    Font font;
    if (height == 0 || !Load(arg, font) || font.height != height) {
      std::fprintf(stderr, "fontconv: %s is not an 8 x %d console font\n", arg.c_str(), height);
      return 1;
    }
    fonts[height].push_back(std::move(font));
    sources[height] += (sources[height].empty() ? "" : ", ") + BaseName(arg);
  }
  if (fonts[14].empty() || fonts[16].empty()) {
    std::fprintf(stderr, "fontconv: both an 8 x 14 and an 8 x 16 font are needed\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Generated at build time by fontconv; do not edit.\n#include \"platform/font.h\"\n";
  if (!Emit(out, "RomFont8x14", fonts[14], sources[14]) ||
      !Emit(out, "RomFont8x16", fonts[16], sources[16])) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
