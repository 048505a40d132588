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

// A button-sized rectangle, 31 x 21, at x mod 8 = 3, saved and put back at
// the same place.
constexpr int16_t ButtonX1 = 8 * 12 + 3;
constexpr int16_t ButtonY1 = 100;
constexpr int16_t ButtonX2 = ButtonX1 + 30;
constexpr int16_t ButtonY2 = ButtonY1 + 20;

inline std::vector<uint8_t> ButtonBuffer() {
  return std::vector<uint8_t>(ImageSize(ButtonX1, ButtonY1, ButtonX2, ButtonY2));
}

inline void SaveAndRestoreButton(std::vector<uint8_t>& buffer) {
  GetImage(ButtonX1, ButtonY1, ButtonX2, ButtonY2, buffer.data());
  PutImage(ButtonX1, ButtonY1, buffer.data(), PutCopy);
}

// A field-sized rectangle, 300 x 16, at x mod 8 = 5, saved and put back
// inverted at the same place: a text field's highlight going on or off.
constexpr int16_t FieldX1 = 8 * 10 + 5;
constexpr int16_t FieldY1 = 200;
constexpr int16_t FieldX2 = FieldX1 + 299;
constexpr int16_t FieldY2 = FieldY1 + 15;

inline std::vector<uint8_t> FieldBuffer() {
  return std::vector<uint8_t>(ImageSize(FieldX1, FieldY1, FieldX2, FieldY2));
}

inline void InvertField(std::vector<uint8_t>& buffer) {
  GetImage(FieldX1, FieldY1, FieldX2, FieldY2, buffer.data());
  PutImage(FieldX1, FieldY1, buffer.data(), PutInvert);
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
