#include "host/sdl/input.h"

#include "host/sdl/keymap.h"
#include "host/sdl/recorder.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/timer.h"

namespace {

uint16_t HeldButtons = 0;

uint16_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

// A move alone takes effect at once when nothing is queued; behind queued
// states it waits its turn, so a press queued before it is still reported.
// Button changes are always queued, so that a press and its release that
// both arrive between two polls are each reported by a poll.
void FeedMouse(int windowX, int windowY, uint16_t buttons, bool buttonChange,
               const Viewport& viewport) {
  const DriverPoint p = WindowToDriver(windowX, windowY, viewport, ScreenHeight());
  const uint32_t ticks = BiosTicks();
  if (buttonChange) {
    RecordButtons(HeldButtons, buttons, p.x, p.y, ticks);
    HeldButtons = buttons;
    QueueMouse(p.x, p.y, buttons);
    return;
  }
  RecordMove(p.x, p.y, ticks);
  if (MouseQueueEmpty()) {
    SetMouse(p.x, p.y, HeldButtons);
  } else {
    QueueMouse(p.x, p.y, HeldButtons);
  }
}

// A full buffer drops the key, as the BIOS does; a dropped key never
// reached the program, so the script leaves it out too.
void StoreKey(const BiosKey& key) {
  if (PushKey(key.character, key.scanCode)) RecordKey(key, BiosTicks());
}

}  // namespace

void ResetHostInput() {
  HeldButtons = 0;
  ResetHostKeys();
}

void FinishHostEvents() {
  if (const auto key = HostKeysQuiet()) StoreKey(*key);
}

HostEventResult FeedHostEvent(const SDL_Event& event, const Viewport& viewport) {
  switch (event.type) {
    case SDL_QUIT:
      return HostEventResult::Close;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return HostEventResult::Close;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        return HostEventResult::Redraw;
      }
      return HostEventResult::Nothing;
    case SDL_MOUSEMOTION:
      FeedMouse(event.motion.x, event.motion.y, HeldButtons, false, viewport);
      return HostEventResult::Input;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = ButtonBit(event.button.button);
      if (bit == 0) return HostEventResult::Nothing;
      const uint16_t buttons = event.type == SDL_MOUSEBUTTONDOWN
                                   ? static_cast<uint16_t>(HeldButtons | bit)
                                   : static_cast<uint16_t>(HeldButtons & ~bit);
      if (buttons == HeldButtons) return HostEventResult::Nothing;
      FeedMouse(event.button.x, event.button.y, buttons, true, viewport);
      return HostEventResult::Input;
    }
    case SDL_KEYDOWN: {
      // Held keys repeat as the host repeats them, each repeat one entry.
      const SDL_Keysym& k = event.key.keysym;
      const auto key = HostKeyDown(k.scancode, k.sym, k.mod);
      if (key) StoreKey(*key);
      return HostEventResult::Input;
    }
    case SDL_TEXTINPUT:
      for (const BiosKey& key : HostText(event.text.text)) StoreKey(key);
      return HostEventResult::Input;
    default:
      return HostEventResult::Nothing;
  }
}
