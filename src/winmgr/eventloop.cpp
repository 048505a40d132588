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

// A handler is only ever given records that are still alive: the window must
// be in the stack and the hot-spot, if any, on that window's list. A key
// binding's hot-spot, or the window itself, can be gone when the capture
// handler (or an earlier repaint that rebuilt the hot-spots) released it.
bool EventTargetAlive(const Window* window, const HotSpot* hotSpot) {
  if (!WindowExists(window)) return false;
  if (hotSpot == nullptr) return true;
  for (const HotSpot* h = window->hotSpots; h != nullptr; h = h->next) {
    if (h == hotSpot) return true;
  }
  return false;
}

// A capture handler may itself hand the capture on: a menu that closes
// repaints the form below it, and that paint gives the form's current field
// the capture. The new holder is shown the same event in turn, as it would
// have been had it held the capture from the start, so that field lets go of
// a press elsewhere before another window is raised (whose paint would take
// the capture from it unseen). The round ends with a holder that keeps or
// releases the capture.
void ShowToCapture(Window* window, HotSpot* hotSpot) {
  constexpr int MostHandOvers = 8;
  for (int round = 0; round < MostHandOvers; ++round) {
    if (CaptureWindow == nullptr || CaptureHandler == nullptr) return;
    // A click outside every window reaches the capture handler with both null.
    if (window != nullptr && !EventTargetAlive(window, hotSpot)) return;
    const Window* const holder = CaptureWindow;
    const CaptureHandlerProc handler = CaptureHandler;
    handler(window, hotSpot);
    if (CaptureWindow == holder && CaptureHandler == handler) return;
  }
}

void RunEventPass() {
  uint16_t x = 0, y = 0;
  const uint16_t buttons = MouseState(x, y);
  Window* window = WindowAt(x, y);
  HotSpot* hotSpot = window != nullptr ? HotSpotAt(window, x, y) : nullptr;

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

  // Whoever holds the capture now is shown the event. Remember who holds it
  // after that: raising the window may hand it on before its hot-spot hears
  // of the press.
  if (buttons != 0 || keyBound) ShowToCapture(window, hotSpot);
  const Window* shownWindow = CaptureWindow;
  const CaptureHandlerProc shownHandler = CaptureHandler;

  if (keyBound) {
    if (keyHandler != nullptr && EventTargetAlive(window, hotSpot)) keyHandler(window, hotSpot);
    FlushKeys();
    LastKey = 0;
    return;
  }
  if (window == nullptr || buttons == 0 || !WindowExists(window)) return;
  BringToFront(window);
  // Raising the window repaints it, and a paint may rebuild the hot-spots, so
  // the one under the pointer is found again rather than trusting the record
  // found before the paint.
  hotSpot = HotSpotAt(window, x, y);
  // Its paint may also take the capture (a form gives its current field
  // back). The new holder must see the press too, as it would have had it
  // held the capture at the start of the pass; otherwise a press that a
  // handler then follows to its end (a drag, a click on another field) runs
  // past an active field and leaves its caret behind.
  if (CaptureWindow != nullptr &&
      (CaptureWindow != shownWindow || CaptureHandler != shownHandler)) {
    ShowToCapture(window, hotSpot);
    if (!WindowExists(window)) return;
    hotSpot = HotSpotAt(window, x, y);
  }
  if (hotSpot != nullptr && hotSpot->handler != nullptr) hotSpot->handler(window, hotSpot);
}

}  // namespace

void RunEventLoop() {
  // The driver starts with its pointer hidden; this is where it appears.
  MouseShow();
  for (;;) RunEventPass();
}
