// Every batch of processor accesses against the single VgaRead and VgaWrite
// calls it stands for, under register states that cover the four write
// modes, the four functions, rotation, Set/Reset, the Map Mask and both read
// modes, at places in the window, across its end and over bytes a batch
// reaches more than once. Both runs start from the same random planes and
// latches and must leave the adapter exactly the same.
#include "platform/vga_batch.h"
#include "platform/vga_words.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform_fixture.h"
#include "registers.h"
#include "support/adapter_state.h"

namespace {

using VgaBatchTest = PlatformTest;

struct RegisterState {
  const char* what;
  std::vector<Reg> regs;
};

const std::vector<RegisterState>& States() {
  static const std::vector<RegisterState> states = {
      {"at rest", {}},
      {"set/reset XOR, bit mask 3C", {G(0, 0x0C), G(1, 0x0F), G(3, 0x18), G(8, 0x3C)}},
      {"partial set/reset, bit mask 5A, map mask 03", {G(0, 0x0B), G(1, 0x0D), G(8, 0x5A), S(2, 0x03)}},
      {"partial set/reset, rotate, AND, map mask 0B",
       {G(0, 0x05), G(1, 0x06), G(3, 0x0B), S(2, 0x0B)}},
      {"OR, bit mask F0", {G(3, 0x10), G(8, 0xF0)}},
      {"replace, rotate 3", {G(3, 0x03)}},
      {"write mode 1, map mask 07", {G(5, 0x01), S(2, 0x07)}},
      {"write mode 2 XOR, bit mask 81", {G(5, 0x02), G(3, 0x18), G(8, 0x81)}},
      {"write mode 2 AND, map mask 0E", {G(5, 0x0A), G(3, 0x08), S(2, 0x0E)}},
      {"write mode 3 rotate 2", {G(5, 0x03), G(0, 0x06), G(3, 0x02)}},
      {"write mode 3 OR", {G(5, 0x03), G(0, 0x09), G(3, 0x13), G(8, 0x7E)}},
      {"read mode 0, plane 2", {G(4, 0x02)}},
      {"read mode 1, colour 5, planes 0 and 2 cared for", {G(5, 0x08), G(2, 0x05), G(7, 0x05)}},
  };
  return states;
}

// Where a batch goes: stride 1 for a run of bytes, a row's bytes for a
// column, others to reach bytes again.
struct Place {
  uint16_t offset;
  uint32_t count;
  uint16_t stride;
};

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {100, 79, 1},      {0xFFF0, 40, 1}, {5, 0, 1},   {0xFFFF, 1, 1},    {100, 16, 80},
      {65500, 14, 80},   {640, 1, 80},    {70, 0, 80}, {60000, 10000, 1}, {3, 70000, 1},
      {65000, 5000, 80}, {7, 70, 1024},   {123, 5, 0},
  };
  return places;
}

// A batch and the single accesses it stands for, both given the place and
// the same values and masks (one of each per access).
struct Batch {
  const char* name;
  bool columns;      // takes any stride; the others run along consecutive bytes
  uint32_t longest;  // the most accesses it is given, to keep the test quick
  std::function<void(const Place&, const std::vector<uint8_t>&, const std::vector<uint8_t>&)> batch,
      oneByOne;
};

uint16_t At(const Place& p, uint32_t k) {
  return static_cast<uint16_t>(p.offset + k * p.stride);
}

std::vector<uint8_t> ReadBack;

// Bars of a partial first byte, whole bytes and a partial last byte at
// each place of the column, taken part by part.
Batch BarBatch(const char* name, uint8_t left, uint16_t whole, uint8_t right) {
  using Bytes = std::vector<uint8_t>;
  return {name, true, 10000,
          [=](const Place& p, const Bytes& v, const Bytes&) {
            VgaTouchBar(p.offset, p.count, p.stride, left, whole, right, v[0]);
          },
          [=](const Place& p, const Bytes& v, const Bytes&) {
            auto column = [&](uint16_t from, uint16_t width) {
              for (uint32_t k = 0; k < p.count; ++k) {
                for (uint16_t j = 0; j < width; ++j) {
                  VgaRead(static_cast<uint16_t>(At(p, k) + from + j));
                  VgaWrite(static_cast<uint16_t>(At(p, k) + from + j), v[0]);
                }
              }
            };
            const uint16_t first = left != 0 ? 1 : 0;
            if (p.count == 0) return;
            if (left != 0) {
              Gc(8, left);
              column(0, 1);
            }
            Gc(8, 0xFF);
            column(first, whole);
            if (right != 0) {
              Gc(8, right);
              column(static_cast<uint16_t>(first + whole), 1);
            }
          }};
}

// The plane words of an image's row, taken from the masks' bytes past the
// first `count` (which are the row's Bit Masks), four to a word.
std::vector<uint32_t> PlaneWords(uint32_t count, const std::vector<uint8_t>& m) {
  std::vector<uint32_t> words(count);
  for (uint32_t k = 0; k < count; ++k) {
    std::memcpy(&words[k], &m[count + 4 * k], sizeof(uint32_t));
  }
  return words;
}

// Each byte's four writes under the Map Masks 0Fh, 07h, 03h and 01h, its
// plane word's bytes 3, 2, 1 and 0 in turn, read-modify-writes under its Bit
// Mask or plain writes.
Batch PlaneWordsBatch(const char* name, bool touch) {
  using Bytes = std::vector<uint8_t>;
  return {name, false, 0x20000,
          [touch](const Place& p, const Bytes&, const Bytes& m) {
            const std::vector<uint32_t> words = PlaneWords(p.count, m);
            if (touch) {
              VgaTouchPlaneWords(p.offset, p.count, words.data(), m.data());
            } else {
              VgaWritePlaneWords(p.offset, p.count, words.data());
            }
          },
          [touch](const Place& p, const Bytes&, const Bytes& m) {
            const std::vector<uint32_t> words = PlaneWords(p.count, m);
            for (uint32_t k = 0; k < p.count; ++k) {
              for (int j = 0; j < 4; ++j) {
                Seq(2, static_cast<uint8_t>(0x0F >> j));
                if (touch) {
                  Gc(8, m[k]);
                  VgaRead(At(p, k));
                }
                VgaWrite(At(p, k), static_cast<uint8_t>(words[k] >> (8 * (3 - j))));
              }
            }
          }};
}

// A column of glyph rows at shift s, one byte wide or two.
Batch MaskedColumn(const char* name, unsigned s) {
  using Bytes = std::vector<uint8_t>;
  return {name, true, 10000,
          [s](const Place& p, const Bytes& v, const Bytes& m) {
            VgaTouchMaskedColumn(p.offset, p.count, p.stride, m.data(), s, v[0]);
          },
          [s](const Place& p, const Bytes& v, const Bytes& m) {
            for (uint32_t k = 0; k < p.count; ++k) {
              Gc(8, static_cast<uint8_t>(m[k] >> s));
              VgaRead(At(p, k));
              VgaWrite(At(p, k), v[0]);
              if (s == 0) continue;
              Gc(8, static_cast<uint8_t>(m[k] << (8 - s)));
              VgaRead(static_cast<uint16_t>(At(p, k) + 1));
              VgaWrite(static_cast<uint16_t>(At(p, k) + 1), v[0]);
            }
          }};
}

// Five glyph columns side by side at shift s, the second left out; each
// column's rows are the masks from its own start.
Batch MaskedColumns(const char* name, unsigned s) {
  using Bytes = std::vector<uint8_t>;
  constexpr uint32_t columns = 5;
  auto rowsOf = [](const Bytes& m, uint32_t i) -> const uint8_t* {
    return i == 1 ? nullptr : m.data() + i;
  };
  return {name, true, 10000,
          [=](const Place& p, const Bytes& v, const Bytes& m) {
            std::array<const uint8_t*, columns> bits{};
            for (uint32_t i = 0; i < columns; ++i) bits[i] = rowsOf(m, i);
            VgaTouchMaskedColumns(p.offset, p.count, p.stride, bits.data(), columns, s, v[0]);
          },
          [=](const Place& p, const Bytes& v, const Bytes& m) {
            for (uint32_t i = 0; i < columns; ++i) {
              const uint8_t* bits = rowsOf(m, i);
              if (bits == nullptr) continue;
              for (uint32_t k = 0; k < p.count; ++k) {
                const auto at = static_cast<uint16_t>(At(p, k) + i);
                Gc(8, static_cast<uint8_t>(bits[k] >> s));
                VgaRead(at);
                VgaWrite(at, v[0]);
                if (s == 0) continue;
                Gc(8, static_cast<uint8_t>(bits[k] << (8 - s)));
                VgaRead(static_cast<uint16_t>(at + 1));
                VgaWrite(static_cast<uint16_t>(at + 1), v[0]);
              }
            }
          }};
}

const std::vector<Batch>& Batches() {
  using Bytes = std::vector<uint8_t>;
  static const std::vector<Batch> batches = {
      {"VgaTouchRun", false, 0xFFFF,
       [](const Place& p, const Bytes& v, const Bytes&) {
         VgaTouchRun(p.offset, static_cast<uint16_t>(p.count), v[0]);
       },
       [](const Place& p, const Bytes& v, const Bytes&) {
         for (uint32_t k = 0; k < p.count; ++k) {
           VgaRead(At(p, k));
           VgaWrite(At(p, k), v[0]);
         }
       }},
      {"VgaTouchColumn", true, 0x20000,
       [](const Place& p, const Bytes& v, const Bytes&) {
         VgaTouchColumn(p.offset, p.count, p.stride, v[0]);
       },
       [](const Place& p, const Bytes& v, const Bytes&) {
         for (uint32_t k = 0; k < p.count; ++k) {
           VgaRead(At(p, k));
           VgaWrite(At(p, k), v[0]);
         }
       }},
      BarBatch("VgaTouchBar, both ends and whole bytes", 0x1F, 7, 0xE0),
      BarBatch("VgaTouchBar, whole bytes wider than a row", 0, 100, 0),
      BarBatch("VgaTouchBar, within one byte", 0x3C, 0, 0),
      BarBatch("VgaTouchBar, whole bytes and a last byte", 0, 3, 0x80),
      BarBatch("VgaTouchBar, two partial bytes", 0x01, 0, 0xFE),
      BarBatch("VgaTouchBar, nothing", 0, 0, 0),
      MaskedColumn("VgaTouchMaskedColumn", 0),
      MaskedColumn("VgaTouchMaskedColumn shifted by 3", 3),
      MaskedColumn("VgaTouchMaskedColumn shifted by 7", 7),
      MaskedColumns("VgaTouchMaskedColumns", 0),
      MaskedColumns("VgaTouchMaskedColumns shifted by 5", 5),
      {"VgaTouchBytes", false, 0x20000,
       [](const Place& p, const Bytes& v, const Bytes& m) {
         VgaTouchBytes(p.offset, p.count, v.data(), m.data());
       },
       [](const Place& p, const Bytes& v, const Bytes& m) {
         for (uint32_t k = 0; k < p.count; ++k) {
           Gc(8, m[k]);
           VgaRead(At(p, k));
           VgaWrite(At(p, k), v[k]);
         }
       }},
      {"VgaWriteBytes", false, 0x20000,
       [](const Place& p, const Bytes& v, const Bytes&) {
         VgaWriteBytes(p.offset, p.count, v.data());
       },
       [](const Place& p, const Bytes& v, const Bytes&) {
         for (uint32_t k = 0; k < p.count; ++k) VgaWrite(At(p, k), v[k]);
       }},
      PlaneWordsBatch("VgaWritePlaneWords", false),
      PlaneWordsBatch("VgaTouchPlaneWords", true),
      // Read mode 0 under each Read Map Select in turn gives the planes one
      // by one; the registers are put back as they were.
      {"VgaReadWords", false, 0x20000,
       [](const Place& p, const Bytes&, const Bytes&) {
         std::vector<uint32_t> words(p.count);
         VgaReadWords(p.offset, p.count, words.data());
         ReadBack.assign(4 * p.count, 0);
         if (p.count != 0) std::memcpy(ReadBack.data(), words.data(), ReadBack.size());
       },
       [](const Place& p, const Bytes&, const Bytes&) {
         ReadBack.assign(4 * p.count, 0);
         const uint8_t mode = Vga.gc[5];
         const uint8_t readMap = Vga.gc[4];
         Gc(5, mode & ~0x08);
         for (uint8_t plane = 0; plane < 4; ++plane) {
           Gc(4, plane);
           for (uint32_t k = 0; k < p.count; ++k) ReadBack[4 * k + plane] = VgaRead(At(p, k));
         }
         Gc(5, mode);
         Gc(4, readMap);
       }},
      {"VgaReadBytes", false, 0x20000,
       [](const Place& p, const Bytes&, const Bytes&) {
         ReadBack.assign(p.count, 0);
         VgaReadBytes(p.offset, p.count, ReadBack.data());
       },
       [](const Place& p, const Bytes&, const Bytes&) {
         ReadBack.assign(p.count, 0);
         for (uint32_t k = 0; k < p.count; ++k) ReadBack[k] = VgaRead(At(p, k));
       }},
  };
  return batches;
}

TEST_F(VgaBatchTest, BatchesLeaveTheAdapterAsTheirSingleAccessesDo) {
  std::mt19937 random(2024);
  auto byte = [&random] { return static_cast<uint8_t>(random()); };
  for (const RegisterState& state : States()) {
    for (const Place& place : Places()) {
      for (const Batch& batch : Batches()) {
        if (!batch.columns && place.stride != 1) continue;
        if (place.count > batch.longest) continue;
        SCOPED_TRACE(testing::Message()
                     << batch.name << ", " << state.what << ", offset " << place.offset << " count "
                     << place.count << " stride " << place.stride);
        ResetMachine();
        for (auto& word : Vga.planes) word = static_cast<uint32_t>(random());
        Vga.latch = static_cast<uint32_t>(random());
        Program(state.regs);
        VgaBeginLook();
        // Masks for the widest runs; a plain generator fills them quickly.
        std::vector<uint8_t> values(place.count + 1);
        std::vector<uint8_t> masks(100 * place.count + 1);
        uint32_t fill = static_cast<uint32_t>(random());
        for (auto& v : values) v = byte();
        for (auto& m : masks)
          m = static_cast<uint8_t>((fill = fill * 1664525u + 1013904223u) >> 24);
        const VgaState start = Vga;

        const uint32_t serial = VgaFrameSerial;
        batch.oneByOne(place, values, masks);
        const bool wrote = VgaFrameSerial != serial;
        const VgaState expected = Vga;
        const std::vector<uint8_t> expectedRead = ReadBack;

        Vga = start;
        const uint32_t batchSerial = VgaFrameSerial;
        batch.batch(place, values, masks);
        ASSERT_EQ(AdapterDifference(expected, Vga), "");
        EXPECT_EQ(ReadBack, expectedRead);
        // Once per batch is enough, but it must move whenever a byte is
        // written.
        EXPECT_EQ(VgaFrameSerial != batchSerial, wrote);
      }
    }
  }
}

}  // namespace
