// The entry points the page's JavaScript calls. They run while the program is
// suspended in the poll hook, as the PC's interrupts would run between two
// instructions of the main line, and never suspend themselves.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/common/pointer_arrow.h"
#include "host/web/web_frontend.h"
#include "platform/mousedrv.h"
#include "platform/timer.h"

namespace {

// The page writes a key's two names here (NUL-terminated, each at most
// KeyTextBytes - 1 bytes) before calling WebKey.
constexpr int KeyTextBytes = 32;
std::array<char, 2 * KeyTextBytes> KeyText{};

std::string_view KeyTextAt(int offset) {
  const char* s = KeyText.data() + offset;
  return {s, strnlen(s, KeyTextBytes)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebMouse(double px, double py, double width, double height, int buttons) {
  PageMouse(px, py, width, height, static_cast<uint16_t>(buttons & 7));
}

EMSCRIPTEN_KEEPALIVE char* WebKeyText() {
  return KeyText.data();
}

// A key press, with KeyboardEvent.key at WebKeyText() and KeyboardEvent.code
// ("" when no physical key is known) KeyTextBytes further on. modifiers:
// bit 0 Shift, bit 1 Ctrl, bit 2 Alt, bit 3 AltGr. True when the key went to
// the program, so the page keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int WebKey(int modifiers) {
  BrowserKey k{KeyTextAt(0),         KeyTextAt(KeyTextBytes), (modifiers & 1) != 0,
               (modifiers & 2) != 0, (modifiers & 4) != 0,    (modifiers & 8) != 0};
  return PageKey(k) ? 1 : 0;
}

// Text typed without a key (a soft keyboard's, an input method's), UTF-8 at
// WebKeyText(): each character goes in as the key a US keyboard types it
// with. The number of keys that went to the program.
EMSCRIPTEN_KEEPALIVE int WebText() {
  return PageText(KeyTextAt(0));
}

EMSCRIPTEN_KEEPALIVE void WebTicks(int count) {
  PageTicks(count);
}

EMSCRIPTEN_KEEPALIVE int WebPresent() {
  return PresentPage();
}
EMSCRIPTEN_KEEPALIVE const uint32_t* WebFramePixels() {
  return PageFramePixels();
}
EMSCRIPTEN_KEEPALIVE int WebFrameHeight() {
  return PageFrameHeight();
}
// The changed rectangle as four values at the returned address: x, y,
// width, height.
EMSCRIPTEN_KEEPALIVE const int* WebChangedRect() {
  static std::array<int, 4> rect;
  FrameRect r = PageChangedRect();
  rect = {r.x, r.y, r.width, r.height};
  return rect.data();
}
// The driver's arrow, PointerWidth x PointerHeight pixels (bytes R, G, B,
// A), the one the window draws, for the page's pointer canvas.
EMSCRIPTEN_KEEPALIVE const uint32_t* WebPointerArrow() {
  static std::array<uint32_t, PointerWidth * PointerHeight> arrow{};
  DrawArrowImage(arrow.data());
  return arrow.data();
}
EMSCRIPTEN_KEEPALIVE int WebPointerWidth() {
  return PointerWidth;
}
EMSCRIPTEN_KEEPALIVE int WebPointerHeight() {
  return PointerHeight;
}
EMSCRIPTEN_KEEPALIVE int WebPointerShown() {
  return PointerShown() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int WebPointerX() {
  return MouseX();
}
EMSCRIPTEN_KEEPALIVE int WebPointerY() {
  return MouseY();
}
EMSCRIPTEN_KEEPALIVE int WebSettled() {
  return PageSettled() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE uint32_t WebBiosTicks() {
  return BiosTicks();
}

}  // extern "C"
