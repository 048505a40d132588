// Drawing costs of the graphics layer on the stand-in adapter, each beside a
// baseline of plain memory traffic measured in interleaved pairs with it: a
// full-screen bar against a memset of the four planes' visible bytes (4 x
// 38,400), the plane-to-RGBA conversion against a memcpy of one 640 x 480
// RGBA frame.
#include <cstring>
#include <string>
#include <vector>

#include "figures.h"
#include "graphics_cases.h"

namespace {

using namespace graphics_cases;

constexpr const char* MemsetName = "memset of 153,600 B";
constexpr const char* MemcpyName = "memcpy of 1,228,800 B";

// The baselines' buffers live for the whole run.
std::vector<uint8_t> Block(PlaneBytes);
std::vector<uint8_t> From(FrameBytes, 1);
std::vector<uint8_t> To(FrameBytes);
std::vector<uint32_t> Frame(640 * 480);
uint8_t FillValue = 0;
uint16_t Colour = 0;

void Memset() {
  std::memset(Block.data(), FillValue++, Block.size());
  benchmark::DoNotOptimize(Block.data());
  benchmark::ClobberMemory();
}

void Memcpy() {
  std::memcpy(To.data(), From.data(), To.size());
  benchmark::DoNotOptimize(To.data());
  benchmark::ClobberMemory();
}

void Convert() {
  VgaConvertFrame(Frame.data(), 480, PixelOrder::Rgba);
  benchmark::DoNotOptimize(Frame.data());
  benchmark::ClobberMemory();
}

// The conversion by one path; the best path the processor has is used
// again afterwards.
void AddConversion(const char* name, VgaConversion path, double target) {
  if (path > VgaBestConversion()) return;
  figures::Register({name, MemcpyName, target,
                     [path] {
                       StartConvertScreen();
                       SetVgaConversion(path);
                     },
                     Convert, Memcpy, [] { SetVgaConversion(VgaBestConversion()); }});
}

void AddFigures() {
  using figures::Register;
  Register({"full-screen Bar", MemsetName, 4, StartScreen,
            [] {
              SetFillStyle(1, Colour++ & 15);
              Bar(0, 0, 639, 479);
              benchmark::ClobberMemory();
            },
            Memset});
  Register({"planes to RGBA, 640 x 480", MemcpyName, 1.5, StartConvertScreen, Convert, Memcpy});
  AddConversion("  by the AVX-512 path", VgaConversion::Avx512, 0);
  AddConversion("  by the AVX2 path", VgaConversion::Avx2, 0);
  AddConversion("  by the portable path", VgaConversion::Portable, 0);
  static std::vector<Segment> lines;
  Register({"1,000 random lines", MemsetName, 0,
            [] {
              StartScreen();
              lines = graphics_cases::RandomLines();
            },
            [] {
              DrawLines(lines, Colour);
              benchmark::ClobberMemory();
            },
            Memset});
  static std::vector<uint8_t> buffer;
  Register({"31 x 21 GetImage + PutImage", MemsetName, 0,
            [] {
              StartScreen();
              buffer = BufferFor(graphics_cases::Button);
            },
            [] {
              SaveAndPutBack(graphics_cases::Button, buffer);
              benchmark::ClobberMemory();
            },
            Memset});
  static std::vector<uint8_t> field;
  Register({"300 x 16 GetImage + PutImage inverted", MemsetName, 0,
            [] {
              StartScreen();
              field = BufferFor(graphics_cases::Field);
            },
            [] {
              SaveAndPutBack(graphics_cases::Field, field);
              benchmark::ClobberMemory();
            },
            Memset});
  static const std::string text = EightyCharacters();
  Register({"80 characters", MemsetName, 0, StartScreen,
            [] {
              OutTextXY(0, 200, text);
              benchmark::ClobberMemory();
            },
            Memset});
}

}  // namespace

int main(int argc, char** argv) {
  return figures::Main(argc, argv, AddFigures);
}
