/*
 * Recognises the window's two shortcuts in SDL key events and flips its fullscreen state, which is
 * read back from SDL rather than kept here.
 */
#include "host/sdl/fullscreen.h"

namespace {

constexpr uint16_t Shift = KMOD_SHIFT;
constexpr uint16_t Ctrl = KMOD_CTRL;
constexpr uint16_t Alt = KMOD_ALT;
constexpr uint16_t Gui = KMOD_GUI;

}  // namespace

bool IsFullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_Keysym& k = event.key.keysym;
  // Lock keys are masked out, so F11 with Num Lock on still counts as alone.
  const uint16_t held = k.mod & (Shift | Ctrl | Alt | Gui);
  if (k.scancode == SDL_SCANCODE_F11) return held == 0;
  const bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
  // Alt-Shift-Enter leaves Shift over and is refused.
  return enter && (held & Alt) != 0 && (held & ~Alt) == 0;
}

bool TogglesFullscreen(const SDL_Event& event) {
  return IsFullscreenKey(event) && event.type == SDL_KEYDOWN && event.key.repeat == 0;
}

void ToggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
