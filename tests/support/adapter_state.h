// The whole adapter compared field by field: planes, latches, raw and
// derived register values, palette and the record of written rows. A batch
// of accesses is checked against the single accesses it stands for by
// running both from one starting state and comparing what they leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/vga.h"

// The first difference between two adapter states, described; empty when
// they are the same.
inline std::string AdapterDifference(const VgaState& expected, const VgaState& actual) {
  std::ostringstream out;
  out << std::hex;
  for (std::size_t i = 0; i < expected.planes.size(); ++i) {
    if (expected.planes[i] != actual.planes[i]) {
      out << "planes at " << i << ": " << expected.planes[i] << " expected, " << actual.planes[i];
      return out.str();
    }
  }
  for (std::size_t i = 0; i < expected.rowLook.size(); ++i) {
    if (expected.rowLook[i] != actual.rowLook[i]) {
      out << "row " << std::dec << i << " noted in look " << expected.rowLook[i] << " expected, "
          << actual.rowLook[i];
      return out.str();
    }
  }
  const struct {
    const char* name;
    uint64_t expected, actual;
  } fields[] = {
      {"latch", expected.latch, actual.latch},
      {"setReset32", expected.setReset32, actual.setReset32},
      {"enableSetReset32", expected.enableSetReset32, actual.enableSetReset32},
      {"colorCompare32", expected.colorCompare32, actual.colorCompare32},
      {"colorDontCare32", expected.colorDontCare32, actual.colorDontCare32},
      {"bitMask32", expected.bitMask32, actual.bitMask32},
      {"mapMask32", expected.mapMask32, actual.mapMask32},
      {"rotateCount", expected.rotateCount, actual.rotateCount},
      {"function", expected.function, actual.function},
      {"readMap", expected.readMap, actual.readMap},
      {"writeMode", expected.writeMode, actual.writeMode},
      {"readMode", expected.readMode, actual.readMode},
      {"look", expected.look, actual.look},
  };
  for (const auto& f : fields) {
    if (f.expected != f.actual) {
      out << f.name << ": " << f.expected << " expected, " << f.actual;
      return out.str();
    }
  }
  auto registers = [&out](const char* name, const auto& want, const auto& got) {
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (want[i] != got[i]) {
        out << name << " " << i << ": " << int(want[i]) << " expected, " << int(got[i]);
        return true;
      }
    }
    return false;
  };
  if (registers("Graphics Controller", expected.gc, actual.gc) ||
      registers("Sequencer", expected.seq, actual.seq)) {
    return out.str();
  }
  if (expected.palette != actual.palette) return "palette";
  return "";
}
