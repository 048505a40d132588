#include "host/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "host/common/pc_keyboard.h"
#include "host/common/utf8.h"
#include "host/common/picture_place.h"
#include "host/common/screen_look.h"
#include "host/web/web_frame.h"
#include "host/web/web_pacing.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/tick_clock.h"
#include "platform/timer.h"
#include "platform/vga.h"

// The page's side of the bridge, in the page's JavaScript (page/vimo-page.js):
// Module.vimoHost is the page object that created this instance.
// clang-format off
EM_ASYNC_JS(int, PageWaitForInput, (double ms), { return await Module.vimoHost.wait(ms); });
EM_ASYNC_JS(void, PageYieldTurn, (), { await Module.vimoHost.yieldTurn(); });
EM_ASYNC_JS(void, PageSuspendForever, (), { await new Promise(function() {}); });
EM_JS(void, PageRequestFrame, (), { Module.vimoHost.requestFrame(); });
EM_JS(void, PageShowHalt, (int code), { Module.vimoHost.halted(code); });
EM_JS(int, PageClockStopped, (), { return Module.vimoHost.clockStopped ? 1 : 0; });
// clang-format on

namespace {

constexpr int FrameWidth = 640;
constexpr int FrameMaxHeight = 480;
// The longest wait: a stopped clock has no next tick, and an input event
// ends a wait early anyway.
constexpr double LongestWaitMs = 1000.0;

TickClock PageClock;
bool ClockStopped = false;
Pacing PagePacing;
bool InputArrived = false;  // since the last poll
ScreenLook PolledLook;  // what the screen looked like at the last poll
ScreenLook ShownLook;   // and in the last frame
bool NothingShownYet = true;
std::array<uint32_t, FrameWidth * FrameMaxHeight> FramePixels{};  // as the canvas shows it
std::array<uint32_t, FrameWidth * FrameMaxHeight> FreshPixels{};  // changed rows just converted
uint64_t SeenLook = 0;  // the adapter's look (VgaBeginLook) at the last frame
FrameRect ChangedRect;

[[noreturn]] void HaltPage(int code) {
  PageShowHalt(code);
  // The machine has ended; its stack stays suspended here for good. Starting
  // again makes a new instance.
  for (;;) PageSuspendForever();
}

bool StartPage(const FrontEndOptions&) {
  ClockStopped = PageClockStopped() != 0;
  StartTickClock(PageClock, emscripten_get_now());
  PagePacing = Pacing{};
  PagePacing.lastTurnMs = emscripten_get_now();
  HaltHook = HaltPage;
  return true;
}

void PumpPage(PollKind) {
  bool fresh = InputArrived;
  InputArrived = false;

  if (!ClockStopped) {
    uint64_t due = TakeDueTicks(PageClock, emscripten_get_now());
    for (uint64_t i = 0; i < due; ++i) FireTick();
    if (due > 0) fresh = true;
  }

  ScreenLook look = CurrentLook();
  if (look != PolledLook) {
    PolledLook = look;
    PageRequestFrame();
    fresh = true;
  }
  if (!MouseQueueEmpty()) fresh = true;

  double now = emscripten_get_now();
  switch (NextPace(PagePacing, fresh, now)) {
    case PaceAction::Continue:
      return;
    case PaceAction::Yield:
      PageYieldTurn();
      break;
    case PaceAction::Wait: {
      double ms = ClockStopped ? LongestWaitMs : MsUntilNextTick(PageClock, now);
      if (ms > LongestWaitMs) ms = LongestWaitMs;
      if (ms > 0) {
        PageWaitForInput(ms);
      } else {
        PageYieldTurn();
      }
      break;
    }
  }
  TurnTaken(PagePacing, emscripten_get_now());
}

void StopPage(int code) {
  PageShowHalt(code);
}

}  // namespace

const FrontEnd& WebFrontEnd() {
  static const FrontEnd table{"web", StartPage, PumpPage, StopPage};
  return table;
}

void PageMouse(double px, double py, double width, double height, uint16_t buttons) {
  int screenHeight = GraphicsModeShown() ? ScreenHeight() : FrameMaxHeight;
  const DriverPoint p = PictureToDriver(px, py, width, height, screenHeight);
  QueueMouse(p.x, p.y, buttons);
  InputArrived = true;
}

bool PageKey(const BrowserKey& key) {
  auto pc = PcKeyFor(key);
  if (!pc) return false;
  // A key arriving at a full buffer is lost, as on the PC; the browser still
  // does not get it.
  PushKey(pc->character, pc->scanCode);
  InputArrived = true;
  return true;
}

int PageText(std::string_view utf8) {
  int given = 0;
  for (const char32_t c : DecodeUtf8(utf8)) {
    const auto pc = TypedEntry(c, 0);
    if (!pc) continue;
    PushKey(pc->character, pc->scanCode);
    ++given;
  }
  if (given > 0) InputArrived = true;
  return given;
}

void PageTicks(int count) {
  for (int i = 0; i < count; ++i) FireTick();
  if (count > 0) InputArrived = true;
}

namespace {

// The smallest rectangle holding both.
FrameRect Union(const FrameRect& a, const FrameRect& b) {
  if (a.width == 0) return b;
  if (b.width == 0) return a;
  const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  const int x2 = std::max(a.x + a.width, b.x + b.width);
  const int y2 = std::max(a.y + a.height, b.y + b.height);
  return {x1, y1, x2 - x1, y2 - y1};
}

// The rows the adapter wrote since the last frame, converted and compared
// with what the canvas shows; the part that differs is taken over.
FrameRect TakeChangedRows(int height) {
  const VgaBands bands = VgaChangedBands(SeenLook, height);
  SeenLook = VgaBeginLook();
  FrameRect rect;
  for (int i = 0; i < bands.count; ++i) {
    const VgaBand& b = bands.band[i];
    VgaConvertRows(FreshPixels.data(), b.first, b.end, PixelOrder::Rgba);
    const std::size_t at = std::size_t(b.first) * FrameWidth;
    FrameRect part = TakeChangedRect(FramePixels.data() + at, FreshPixels.data() + at, FrameWidth,
                                     b.end - b.first);
    part.y += b.first;
    rect = Union(rect, part);
  }
  return rect;
}

}  // namespace

int PresentPage() {
  ScreenLook look = CurrentLook();
  int changed = 0;
  ChangedRect = {};
  const bool sameScreen = !NothingShownYet && look.graphics == ShownLook.graphics &&
                          look.height == ShownLook.height;
  if (!sameScreen) {
    // Another mode, or the first frame: the whole picture, and a new canvas
    // size when the height changed.
    SeenLook = VgaBeginLook();
    if (look.graphics) {
      VgaConvertFrame(FramePixels.data(), look.height, PixelOrder::Rgba);
    } else {
      // Text mode shows nothing: an opaque black picture.
      FramePixels.fill(0xFF000000u);
    }
    ChangedRect = {0, 0, FrameWidth, look.height};
    changed |= FramePicture;
  } else if (look.graphics && !SamePicture(look, ShownLook)) {
    ChangedRect = TakeChangedRows(look.height);
    if (ChangedRect.width > 0) changed |= FramePicture;
  }
  if (NothingShownYet || !SamePointer(look, ShownLook)) changed |= FramePointer;
  ShownLook = look;
  NothingShownYet = false;
  return changed;
}

const uint32_t* PageFramePixels() {
  return FramePixels.data();
}

int PageFrameHeight() {
  return ShownLook.height;
}

FrameRect PageChangedRect() {
  return ChangedRect;
}

bool PageSettled() {
  return MouseQueueEmpty() && KeysInBuffer() == 0;
}
