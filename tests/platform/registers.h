// Register outputs for the adapter's tests: one Graphics Controller or
// Sequencer register, or a list of them written in order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vga.h"

inline void Gc(uint8_t index, uint8_t value) {
  PortOutW(GraphicsControllerPort, static_cast<uint16_t>(index | value << 8));
}
inline void Seq(uint8_t index, uint8_t value) {
  PortOutW(SequencerPort, static_cast<uint16_t>(index | value << 8));
}

struct Reg {
  bool sequencer;
  uint8_t index, value;
};
constexpr Reg G(uint8_t i, uint8_t v) {
  return {false, i, v};
}
constexpr Reg S(uint8_t i, uint8_t v) {
  return {true, i, v};
}

inline void Program(const std::vector<Reg>& regs) {
  for (const Reg& r : regs) (r.sequencer ? Seq : Gc)(r.index, r.value);
}
