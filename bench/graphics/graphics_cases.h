// The drawing cases of the graphics benchmark, shared by the benchmark
// program and its plain-loop twin that also runs as WebAssembly, so that the
// two always time the same work and their figures can be set side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "platform/vga.h"

namespace graphics_cases {

constexpr std::size_t PlaneBytes = 4 * 80 * 480;   // 153,600: the memset baseline
constexpr std::size_t FrameBytes = 640 * 480 * 4;  // 1,228,800: the memcpy baseline

// A freshly started machine in the 640 x 480 mode.
inline void StartScreen() {
  ResetMachine();
  ResetGraphics();
  SaveVideoMode();
  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
}

struct Segment {
  int16_t x1, y1, x2, y2;
};

// 1,000 lines, half horizontal and half vertical, of random lengths, all on
// the screen.
inline std::vector<Segment> RandomLines() {
  std::vector<Segment> lines;
  for (int i = 0; i < 1000; ++i) {
    const auto x = static_cast<int16_t>(Random(640));
    const auto y = static_cast<int16_t>(Random(480));
    if (i % 2 == 0) {
      lines.push_back({x, y, static_cast<int16_t>(Random(640)), y});
    } else {
      lines.push_back({x, y, x, static_cast<int16_t>(Random(480))});
    }
  }
  return lines;
}

inline void DrawLines(const std::vector<Segment>& lines, uint16_t& colour) {
  for (const Segment& s : lines) DrawLine(s.x1, s.y1, s.x2, s.y2, colour++ & 15);
}

// A rectangle saved and put back at the same place in `mode`.
struct SavedRect {
  int16_t x1, y1, x2, y2;
  uint16_t mode;
};

// A button-sized rectangle, 31 x 21, at x mod 8 = 3, put back as it was.
constexpr SavedRect Button{8 * 12 + 3, 100, 8 * 12 + 3 + 30, 120, PutCopy};
// A field-sized rectangle, 300 x 16, at x mod 8 = 5, put back inverted: a
// text field's highlight going on or off.
constexpr SavedRect Field{8 * 10 + 5, 200, 8 * 10 + 5 + 299, 215, PutInvert};

inline std::vector<uint8_t> BufferFor(const SavedRect& r) {
  return std::vector<uint8_t>(ImageSize(r.x1, r.y1, r.x2, r.y2));
}

inline void SaveAndPutBack(const SavedRect& r, std::vector<uint8_t>& buffer) {
  GetImage(r.x1, r.y1, r.x2, r.y2, buffer.data());
  PutImage(r.x1, r.y1, buffer.data(), r.mode);
}

// A line of 80 characters.
inline std::string EightyCharacters() {
  std::string text;
  for (int i = 0; i < 80; ++i) text.push_back(static_cast<char>('A' + i % 26));
  return text;
}

// A screen with something on it to convert.
inline void StartConvertScreen() {
  StartScreen();
  SetFillStyle(1, 6);
  Bar(100, 100, 400, 300);
}

}  // namespace graphics_cases
