// The interrupt-33h mouse driver and the host's side of it: the position and
// buttons set at once or queued to take effect after a number of polls.
#include "platform/mousedrv.h"

#include <algorithm>
#include <deque>

#include "platform/machine.h"

namespace {

struct MouseSample {
  int x = 0, y = 0;
  uint16_t buttons = 0;
  uint32_t afterPolls = 0;
};

struct MouseDriver {
  int x = 320, y = 200;
  uint16_t buttons = 0;
  int level = -1;
  uint32_t polls = 0;
  // Host-side queue; not program memory, so it stays off the program's heap.
  std::deque<MouseSample> queue;
  // Polls that have reported the current state since it took effect (or
  // since the queue was started from empty).
  uint32_t reportsOfCurrent = 0;
  // The current state came from the queue, so it must be reported at least
  // once before the next queued one replaces it.
  bool currentQueued = false;
};

MouseDriver Mouse;

void Clamp(int& x, int& y) {
  x = std::clamp(x, 0, ScreenWidth() - 1);
  y = std::clamp(y, 0, ScreenHeight() - 1);
}

void ApplyQueue() {
  if (Mouse.queue.empty()) return;
  const MouseSample& next = Mouse.queue.front();
  uint32_t wait = next.afterPolls;
  if (Mouse.currentQueued) wait = std::max<uint32_t>(wait, 1);
  if (Mouse.reportsOfCurrent < wait) return;
  Mouse.x = next.x;
  Mouse.y = next.y;
  Mouse.buttons = next.buttons;
  Mouse.queue.pop_front();
  Mouse.reportsOfCurrent = 0;
  Mouse.currentQueued = true;
}

void GetState(Regs& r) {
  ++Mouse.polls;
  if (HostPollHook != nullptr) HostPollHook(PollKind::Mouse);
  ApplyQueue();
  Clamp(Mouse.x, Mouse.y);
  ++Mouse.reportsOfCurrent;
  r.bx = Mouse.buttons;
  r.cx = static_cast<uint16_t>(Mouse.x);
  r.dx = static_cast<uint16_t>(Mouse.y);
}

}  // namespace

void Int33(Regs& r) {
  switch (r.ax) {
    case 0x0000:
      r.ax = 0xFFFF;
      r.bx = 3;
      Mouse.level = -1;
      Mouse.x = ScreenWidth() / 2;
      Mouse.y = ScreenHeight() / 2;
      break;
    case 0x0001:
      if (Mouse.level < 0) ++Mouse.level;
      break;
    case 0x0002:
      --Mouse.level;
      break;
    case 0x0003:
      GetState(r);
      break;
    default:
      break;
  }
}

void SetMouse(int x, int y, uint16_t buttons) {
  Clamp(x, y);
  Mouse.x = x;
  Mouse.y = y;
  Mouse.buttons = buttons;
  Mouse.queue.clear();
  Mouse.reportsOfCurrent = 0;
  Mouse.currentQueued = false;
}

void QueueMouse(int x, int y, uint16_t buttons, uint32_t afterPolls) {
  if (Mouse.queue.empty()) {
    // The delay of the first queued state counts from now.
    Mouse.reportsOfCurrent = 0;
    Mouse.currentQueued = false;
  }
  Mouse.queue.push_back(MouseSample{x, y, buttons, afterPolls});
}

bool MouseQueueEmpty() {
  return Mouse.queue.empty();
}
int MouseX() {
  return Mouse.x;
}
int MouseY() {
  return Mouse.y;
}
uint16_t MouseButtons() {
  return Mouse.buttons;
}
int PointerLevel() {
  return Mouse.level;
}
bool PointerShown() {
  return Mouse.level >= 0;
}
uint32_t MousePolls() {
  return Mouse.polls;
}

void ResetMouseDriver() {
  Mouse.queue.clear();
  Mouse.x = ScreenWidth() / 2;
  Mouse.y = ScreenHeight() / 2;
  Mouse.buttons = 0;
  Mouse.level = -1;
  Mouse.polls = 0;
  Mouse.reportsOfCurrent = 0;
  Mouse.currentQueued = false;
}
