// The run-time library: exit chain and halt, heap with its overflow stop, and
// the random-number generator.
#include "platform/runtime.h"

#include <algorithm>
#include <cstdlib>

#include "platform/timer.h"

ExitProcedure ExitProc = nullptr;
void (*HaltHook)(int code) = nullptr;

namespace {

// Carries the exit code from Halt back to RunMachine. Only this file throws
// or catches it; toolkit code never sees an exception.
struct MachineHalt {
  int code;
};

bool Running = false;

struct HeapStats {
  std::size_t bytes = 0;
  std::size_t blocks = 0;
  std::size_t limit = 0;
};
HeapStats Heap;

// The generator's fixed starting state.
constexpr uint32_t RandomStart = 0x2F6B1D45u;
uint32_t RandomState = RandomStart;

void RunExitChain() {
  while (ExitProc != nullptr) {
    const ExitProcedure next = ExitProc;
    ExitProc = nullptr;
    next();
  }
}

}  // namespace

void Halt(int code) {
  StopTickThread();
  RunExitChain();
  if (HaltHook != nullptr) HaltHook(code);
  if (!Running) std::exit(code);
  throw MachineHalt{code};
}

int RunMachine(void (*body)()) {
  Running = true;
  int code = 0;
  try {
    body();
    Halt(0);
  } catch (const MachineHalt& halt) {
    code = halt.code;
  }
  Running = false;
  return code;
}

bool MachineRunning() {
  return Running;
}

void* HeapAlloc(std::size_t size) {
  if (Heap.limit != 0 && size > Heap.limit - std::min(Heap.limit, Heap.bytes)) Halt(203);
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) Halt(203);
  Heap.bytes += size;
  ++Heap.blocks;
  return block;
}

void HeapFree(void* block, std::size_t size) {
  if (block == nullptr) return;
  std::free(block);
  // Blocks from before a machine reset are freed against zeroed counters.
  Heap.bytes -= std::min(size, Heap.bytes);
  if (Heap.blocks > 0) --Heap.blocks;
}

std::size_t HeapBytesInUse() {
  return Heap.bytes;
}
std::size_t HeapBlocksInUse() {
  return Heap.blocks;
}
void SetHeapLimit(std::size_t bytes) {
  Heap.limit = bytes;
}

uint16_t Random(uint16_t n) {
  RandomState = RandomState * 1664525u + 1013904223u;
  // The high bits of a linear congruential generator are the well-mixed ones.
  return static_cast<uint16_t>((uint64_t{RandomState} * n) >> 32);
}

void ResetRuntime() {
  ExitProc = nullptr;
  HaltHook = nullptr;
  Heap = HeapStats{};
  RandomState = RandomStart;
}
