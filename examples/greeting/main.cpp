// greeting: a program of its own on the vimo toolkit. One window holds a menu
// bar whose word "Say" opens a menu, a text field for a name, a label, and the
// buttons Hello and Clear. The buttons and the menu's items change the label;
// the menu's Quit ends the program. The bar right of the word drags the window.
#include <array>
#include <string>
#include <string_view>

#include "host/run/runprogram.h"
#include "toolkit/toolkit.h"

namespace {

PString Name = MakeString(24, "World");
PString Greeting = MakeString(40);
Menu* SayMenu = nullptr;
Window* Main = nullptr;
ExitProcedure SavedExitProc = nullptr;

constexpr int16_t Width = 320, Height = 140;
enum : uint16_t { SayWord = 1, DragBar, NameField, HelloButton, ClearButton };
constexpr std::array<std::string_view, 2> ButtonLabels = {"Hello", "Clear"};

// The label: the greeting in black on white, cut to the label's width so
// that a long name leaves no ink beside it for a shorter greeting to leave
// behind.
void DrawGreeting(Window* w) {
  SetFillStyle(1, 15);
  Bar(w->x1 + 10, w->y1 + 60, w->x2 - 10, w->y1 + 80);
  SetColor(0);
  const std::size_t fits = static_cast<std::size_t>(w->x2 - 10 - (w->x1 + 14)) / 8;
  OutTextXY(w->x1 + 14, w->y1 + 62, Greeting.View().substr(0, fits));
}

void DrawButtonAt(Window* w, int n) {
  const auto x = static_cast<int16_t>(20 + 110 * n);
  DrawButton(w, x, 100, x + 90, 124);
  ShadowText(w->x1 + x + 26, w->y1 + 104, 15, 0, ButtonLabels[n]);
}

void Say(std::string_view salutation) {
  StrAssign(Greeting, salutation);
  if (!salutation.empty()) {
    StrAppend(Greeting, Name.View());
    StrAppend(Greeting, "!");
  }
  MouseHide();
  DrawGreeting(Main);
  MouseShow();
}

void SayWordHandler(Window* w, HotSpot* h) {
  if (!TrackInvert(w, h)) return;
  OpenMenu(w->x1 + h->x1, w->y1 + h->y2 + 1, SayMenu);
}

// A button acts when the press ends on it, and then looks raised again.
void ButtonHandler(Window* w, HotSpot* h) {
  if (!TrackButton(w, h)) return;
  MouseHide();
  DrawButtonAt(w, h->id - HelloButton);
  MouseShow();
  Say(h->id == HelloButton ? "Hello, " : "");
}

// The menu's items close the menu, which repaints the window under it, then act.
template <const char* Salutation>
void SayItem(Window* menuWindow, HotSpot* h) {
  if (!TrackInvert(menuWindow, h)) return;
  CloseWindow(menuWindow);
  Say(Salutation);
}
constexpr char Morning[] = "Good morning, ";
constexpr char Night[] = "Good night, ";

void QuitItem(Window* menuWindow, HotSpot* h) {
  if (TrackInvert(menuWindow, h)) Halt(0);
}

void GreetingDrawProc(Window* w, HotSpot*) {
  DrawBevelFrame(w->x1, w->y1, w->x2, w->y2, 15, 8, 7, 2);
  SetFillStyle(1, 8);
  Bar(w->x1 + 3, w->y1 + 3, w->x2 - 3, w->y1 + 20);
  SetColor(15);
  OutTextXY(w->x1 + 10, w->y1 + 4, "Say");
  SetColor(0);
  OutTextXY(w->x1 + 12, w->y1 + 32, "Name:");
  Rectangle(w->x1 + 58, w->y1 + 28, w->x2 - 10, w->y1 + 48);
  DrawGreeting(w);
  for (int n = 0; n < 2; ++n) DrawButtonAt(w, n);
  if (!w->fullPaint) {
    RedrawField(w, FindHotSpot(w, NameField));
    return;
  }
  AddHotSpot(w, 6, 3, 40, 20, SayWordHandler);
  AddHotSpot(w, 41, 3, Width - 3, 20, TitleDragHandler);
  AddTextField(w, 60, 30, Width - 12, 46, 24, 0, &Name, NullHandler, NullHandler);
  for (int n = 0; n < 2; ++n) AddHotSpot(w, 20 + 110 * n, 100, 110 + 110 * n, 124, ButtonHandler);
}

void GreetingExitProc() {
  CloseGraphics();
  ExitProc = SavedExitProc;
}

void GreetingMain() {
  int16_t driver = StartGraphDriver, mode = StartGraphMode;
  InitGraphics(driver, mode, "");
  if (GraphResult != 0) Halt(1);
  CaretInstall();
  SavedExitProc = ExitProc;
  ExitProc = GreetingExitProc;
  SayMenu = NewMenu();
  AddMenuItem(SayMenu, "Good morning", true, SayItem<Morning>);
  AddMenuItem(SayMenu, "Good night", true, SayItem<Night>);
  AddMenuItem(SayMenu, "-", false, nullptr);
  AddMenuItem(SayMenu, "Quit", true, QuitItem);
  Main = CreateWindow(160, 120, 160 + Width, 120 + Height, GreetingDrawProc);
  RunEventLoop();
}

// The program's part of the reset: its menu back to the heap, its globals as
// at start.
void ResetGreeting() {
  DisposeMenu(SayMenu);
  SayMenu = nullptr;
  Main = nullptr;
  SavedExitProc = nullptr;
  StrAssign(Name, "World");
  StrAssign(Greeting, "");
}

// The label says nothing, or greets the name it was given.
std::string CheckGreeting() {
  const std::string_view g = Greeting.View();
  for (std::string_view s : {"Hello, ", "Good morning, ", "Good night, "}) {
    if (g.empty() || (g.starts_with(s) && g.ends_with("!"))) return {};
  }
  return "the label says \"" + std::string(g) + "\"";
}

bool Greeted() {
  return Greeting.length > 0;
}

constexpr std::array<ProgramInvariant, 1> Invariants = {{{"greeting", CheckGreeting}}};
constexpr std::array<HotSpotHandler, 1> Unsafe = {QuitItem};
constexpr std::array<HotSpotHandler, 1> DragBars = {TitleDragHandler};
constexpr std::array<ProgramSighting, 1> Sightings = {{{"a greeting", Greeted}}};

const Program GreetingProgram = {.name = "greeting",
                                 .about = "greeting greets the name in its field, in a window, or headless\n"
                                          "with --script or --monkey.",
                                 .body = GreetingMain,
                                 .reset = ResetGreeting,
                                 .invariants = Invariants,
                                 .unsafeHandlers = Unsafe,
                                 .dragBars = DragBars,
                                 .sightings = Sightings};

}  // namespace

int main(int argc, char** argv) {
  return RunProgram(GreetingProgram, argc, argv);
}
