// The baseline of bench/idle_cpu.sh: a process that only sleeps a
// millisecond at a time, as the window's idle loop once did, so the window's
// idle figures can be read beside what a thousand wake-ups a second cost on
// the same machine in the same run.
#include <chrono>
#include <thread>

int main() {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
