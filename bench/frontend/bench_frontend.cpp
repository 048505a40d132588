// What the window's frames cost, each beside the whole frame's cost
// measured in interleaved pairs with it. A change is made, then presented as
// the window presents it: the changed rows composed (converted, pointer,
// stretch), uploaded into the texture and, on the software renderer, drawn
// onto the window; then the present. The baseline presents the same change
// with the whole picture composed, uploaded and drawn, as every frame cost
// before the adapter kept its changed rows.
//
//   caret blink    one column of one character, 16 rows, inverted
//   button press   a 31 x 21 button face put back one pixel over
//   full repaint   a bar over the whole screen
//
// The presented figures need a display (the renderer is the one the window
// chooses); without one they are skipped and only the composed figures,
// which leave out the upload and the present, are measured.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "figures.h"
#include "graphics/graphics.h"
#include "host/sdl/picture.h"
#include "host/sdl/renderer.h"
#include "host/sdl/texture.h"
#include "host/sdl/viewport.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/mousedrv.h"
#include "platform/runtime.h"
#include "platform/vga.h"

namespace {

// A 640 x 480 screen with drawing on it and the pointer shown.
void StartScreen() {
  ResetMachine();
  ResetGraphics();
  SaveVideoMode();
  int16_t driver = 9;
  int16_t mode = 2;
  InitGraphics(driver, mode, "");
  for (int16_t y = 0; y < 480; y += 24) {
    SetFillStyle(1, static_cast<uint16_t>(y / 24 % 16));
    Bar(static_cast<int16_t>(y % 200), y, static_cast<int16_t>(639 - y % 150),
        static_cast<int16_t>(y + 20));
  }
  Regs r;
  r.ax = 0x0000;
  Int33(r);
  r.ax = 0x0001;
  Int33(r);
  SetMouse(300, 200, 0);
}

// The changes.
void CaretBlink() {
  const uint16_t mode = WriteMode;
  WriteMode = 24;
  DrawLine(200, 300, 200, 315, 15);
  WriteMode = mode;
}

std::vector<uint8_t> Face;
int16_t FaceShift = 0;
void ButtonPress() {
  if (Face.empty()) {
    Face.resize(ImageSize(100, 100, 130, 120));
    GetImage(100, 100, 130, 120, Face.data());
  }
  FaceShift ^= 1;
  PutImage(static_cast<int16_t>(100 + FaceShift), static_cast<int16_t>(100 + FaceShift),
           Face.data(), PutCopy);
}

uint16_t RepaintColour = 0;
void FullRepaint() {
  SetFillStyle(1, RepaintColour++ & 15);
  Bar(0, 0, 639, 479);
}

// The window the presented figures show in, made once.
struct Screen {
  bool tried = false;
  std::string why;  // empty once it is open
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string name;
};
Screen Shown;

const std::string& OpenScreen() {
  if (Shown.tried) return Shown.why;
  Shown.tried = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Shown.why = std::string("no display to present on: ") + SDL_GetError();
    return Shown.why;
  }
  Shown.window = SDL_CreateWindow("vimo bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  PictureWidth, PictureHeight, 0);
  if (Shown.window != nullptr) Shown.renderer = OpenRenderer(Shown.window);
  if (Shown.renderer != nullptr) Shown.texture = NewPictureTexture(Shown.renderer);
  if (Shown.texture == nullptr) {
    Shown.why = std::string("no renderer: ") + SDL_GetError();
    return Shown.why;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(Shown.renderer, &info);
  Shown.name = info.name;
  return Shown.why;
}

void CloseScreen() {
  if (Shown.texture != nullptr) SDL_DestroyTexture(Shown.texture);
  if (Shown.renderer != nullptr) SDL_DestroyRenderer(Shown.renderer);
  if (Shown.window != nullptr) SDL_DestroyWindow(Shown.window);
  if (Shown.tried) SDL_Quit();
  Shown = Screen{};
}

Picture& ThePicture() {
  static Picture picture;
  return picture;
}

// As the window presents: the changed rows where that is enough.
void Present(bool changedRows) {
  const SDL_Rect to{0, 0, PictureWidth, PictureHeight};
  if (changedRows && PresentChangedRows(Shown.window, Shown.renderer, Shown.texture, ThePicture(), to)) {
    return;
  }
  SDL_RenderClear(Shown.renderer);
  SDL_RenderCopy(Shown.renderer, Shown.texture, nullptr, &to);
  SDL_RenderPresent(Shown.renderer);
}

using Change = void (*)();

// Names built by appending: GCC 12 warns falsely about string + "text".
std::string Named(const char* name, const char* how) {
  std::string s(name);
  s.append(how);
  return s;
}

void AddChange(const char* name, Change change) {
  figures::Register({Named(name, ", composed"), "the whole picture composed", 0,
                     [] {
                       StartScreen();
                       ComposeWholePicture(ThePicture());
                     },
                     [change] {
                       change();
                       ComposePicture(ThePicture());
                     },
                     [change] {
                       change();
                       ComposeWholePicture(ThePicture());
                     }});
  figures::Register({Named(name, ", presented"), "the whole picture presented", 0,
                     [] {
                       StartScreen();
                       ComposeWholePicture(ThePicture());
                       UploadChangedRows(Shown.texture, ThePicture());
                       Present(false);
                     },
                     [change] {
                       change();
                       ComposePicture(ThePicture());
                       UploadChangedRows(Shown.texture, ThePicture());
                       Present(true);
                     },
                     [change] {
                       change();
                       ComposeWholePicture(ThePicture());
                       UploadChangedRows(Shown.texture, ThePicture());
                       Present(false);
                     },
                     nullptr, [] { return OpenScreen(); }});
}

void AddFigures() {
  AddChange("caret blink", CaretBlink);
  AddChange("button press", ButtonPress);
  AddChange("full repaint", FullRepaint);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = figures::Main(argc, argv, AddFigures);
  if (!Shown.name.empty())
    std::printf("\npresented by SDL's \"%s\" renderer\n", Shown.name.c_str());
  CloseScreen();
  return status;
}
