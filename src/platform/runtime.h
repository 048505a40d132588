// The run-time library's services: the exit-procedure chain and the halt, the
// heap with its heap-overflow stop, and the random-number generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// The exit-procedure chain: one global procedure pointer. At a halt the run
// time takes it, clears it and calls it, until it stays null, so each exit
// procedure puts back the one it displaced.
using ExitProcedure = void (*)();
extern ExitProcedure ExitProc;

// Ends the program: stops the tick source, runs the exit chain, then ends the
// machine with the code. RunMachine returns it.
// Outside RunMachine the process exits with the code.
[[noreturn]] void Halt(int code);

// A front end that cannot unwind (the web page) ends the machine its own way:
// if set, Halt calls it with the code after the exit chain. It should not
// return; if it does, the halt unwinds to RunMachine as usual.
extern void (*HaltHook)(int code);

// Runs the program body to its halt and returns the exit code (0 if the body
// returns, after the exit chain has run). The layers' initialisation is part
// of the body, called explicitly in order.
int RunMachine(void (*body)());

// True between RunMachine's start and the halt.
bool MachineRunning();

// Heap. Every block is allocated with its fixed size and released with the
// same size. A failed allocation stops the program with run-time error 203:
// the exit chain runs and the exit code is 203.
void* HeapAlloc(std::size_t size);
void HeapFree(void* block, std::size_t size);
std::size_t HeapBytesInUse();
std::size_t HeapBlocksInUse();
void SetHeapLimit(std::size_t bytes);  // 0: no limit; tests use it to reach 203

template <class T>
T* New() {
  return new (HeapAlloc(sizeof(T))) T{};
}
template <class T>
void Dispose(T* p) {
  if (p == nullptr) return;
  p->~T();
  HeapFree(p, sizeof(T));
}

// A random integer in 0..n-1 (0 when n is 0), from a generator that starts
// from the same state in every run.
uint16_t Random(uint16_t n);

// Power-on: empty exit chain, no halt hook, heap counters and limit zero, the
// generator at its starting state.
void ResetRuntime();
