// The event loop, keyboard reading and the capture.
#include "winmgr/eventloop.h"

#include "caret/caret.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "winmgr/hotspots.h"
#include "winmgr/keybindings.h"

CaptureHandlerProc CaptureHandler = nullptr;
uint16_t LastKey = 0;

uint16_t PeekKeyCode() {
  const uint16_t head = PeekW(BiosDataSeg, KbdHeadOff);
  const uint8_t character = PeekB(BiosDataSeg, head);
  if (character != 0) return character;
  return static_cast<uint16_t>(PeekB(BiosDataSeg, static_cast<uint16_t>(head + 1)) << 8);
}

uint16_t ReadKeyCode() {
  const uint8_t character = ReadKey();
  if (character != 0) return character;
  return static_cast<uint16_t>(ReadKey() << 8);
}

void FlushKeys() {
  while (KeyPressed()) ReadKey();
}

void SetCapture(Window* window, CaptureHandlerProc handler) {
  CaptureWindow = window;
  CaptureHandler = handler;
}

void ReleaseCapture() {
  CaptureWindow = nullptr;
}

namespace {

// Where the pass stands: a paint's request for work after the event is kept
// only while an event is dispatched, and dropped while the capture is shown
// a press that went elsewhere.
enum class Step : uint8_t { Idle, ShowingToCapture, Dispatching };
Step PassStep = Step::Idle;

// The one call that waits for the end of an event, with the hot-spot that
// event went to when it went to the same window.
struct LaterCall {
  Window* window = nullptr;
  HotSpotHandler proc = nullptr;
  HotSpot* hotSpot = nullptr;
};
LaterCall Later;

// A handler is only ever given records that are still alive: the window must
// be in the stack and the hot-spot, if any, on that window's list. A key
// binding's hot-spot, or the window itself, can be gone when the capture
// handler released it.
bool EventTargetAlive(const Window* window, const HotSpot* hotSpot) {
  if (!WindowExists(window)) return false;
  if (hotSpot == nullptr) return true;
  for (const HotSpot* h = window->hotSpots; h != nullptr; h = h->next) {
    if (h == hotSpot) return true;
  }
  return false;
}

void Dispatch(HotSpotHandler handler, Window* window, HotSpot* hotSpot) {
  handler(window, hotSpot);
  if (Later.proc != nullptr && Later.window == window && Later.hotSpot == nullptr) {
    Later.hotSpot = hotSpot;
  }
}

// Runs the waiting call, if its window is still there; its hot-spot only if
// that is still on the window's list.
void RunLaterCall() {
  const LaterCall call = Later;
  Later = LaterCall{};
  if (call.proc == nullptr || !WindowExists(call.window)) return;
  call.proc(call.window, EventTargetAlive(call.window, call.hotSpot) ? call.hotSpot : nullptr);
}

// A halt may unwind out of a handler; the next pass, or a paint outside the
// loop, must not find the pass still dispatching.
struct PassEnd {
  ~PassEnd() { PassStep = Step::Idle; }
};

void RunEventPass() {
  const PassEnd passEnd;
  uint16_t x = 0, y = 0;
  const uint16_t buttons = MouseState(x, y);
  Window* window = WindowAt(x, y);
  HotSpot* hotSpot = window != nullptr ? HotSpotAt(window, x, y) : nullptr;
  // A press is one event however many passes it is held for: what its
  // handling left for afterwards runs once no button is down.
  if (buttons == 0) RunLaterCall();

  CaretPoll();

  // The binding's fields are copied before the capture handler runs, which
  // may remove the binding itself (a field deactivating drops its any-key
  // binding).
  HotSpotHandler keyHandler = nullptr;
  bool keyBound = false;
  if (KeyPressed()) {
    LastKey = PeekKeyCode();
    const KeyBinding* binding = FindKeyBinding(TopWindow, LastKey);
    if (binding != nullptr) {
      LastKey = ReadKeyCode();
    } else {
      // The any-key handler reads the key from the buffer itself.
      binding = FindKeyBinding(TopWindow, 0);
    }
    if (binding != nullptr) {
      keyBound = true;
      keyHandler = binding->handler;
      window = binding->window;
      hotSpot = binding->hotSpot;
    } else {
      FlushKeys();
      LastKey = 0;
    }
  }

  if ((buttons != 0 || keyBound) && CaptureWindow != nullptr && CaptureHandler != nullptr) {
    PassStep = Step::ShowingToCapture;
    CaptureHandler(window, hotSpot);
  }
  PassStep = Step::Dispatching;
  if (keyBound) {
    if (keyHandler != nullptr && EventTargetAlive(window, hotSpot)) {
      Dispatch(keyHandler, window, hotSpot);
    }
    FlushKeys();
    LastKey = 0;
  } else if (window != nullptr && buttons != 0 && WindowExists(window)) {
    BringToFront(window);
    // Raising the window repaints it, and a paint may rebuild the hot-spots,
    // so the one under the pointer is found again rather than trusting the
    // record found before the paint.
    hotSpot = HotSpotAt(window, x, y);
    if (hotSpot != nullptr && hotSpot->handler != nullptr) {
      Dispatch(hotSpot->handler, window, hotSpot);
    }
  }
}

}  // namespace

void AfterEvent(Window* window, HotSpotHandler proc) {
  if (PaintReplay) return;
  switch (PassStep) {
    case Step::Idle:
      proc(window, nullptr);
      return;
    case Step::ShowingToCapture:
      return;
    case Step::Dispatching:
      Later = LaterCall{window, proc, nullptr};
      return;
  }
}

bool EventBeingHandled() {
  return PassStep != Step::Idle;
}

void ResetEventLoop() {
  CaptureHandler = nullptr;
  LastKey = 0;
  PassStep = Step::Idle;
  Later = LaterCall{};
}

void RunEventLoop() {
  // The driver starts with its pointer hidden; this is where it appears.
  MouseShow();
  for (;;) RunEventPass();
}
