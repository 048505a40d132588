#include "host/headless/monkeyinput.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "host/program/program.h"
#include "mouse/mouse.h"
#include "platform/mousedrv.h"
#include "winmgr/hotspots.h"
#include "winmgr/winmgr.h"

namespace {

int Uniform(std::mt19937& random, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

bool Chance(std::mt19937& random, int percent) {
  return Uniform(random, 0, 99) < percent;
}

int DriverWidth() {
  return std::min(ScreenWidth(), 640);
}
int DriverHeight() {
  return std::min(ScreenHeight(), 480);
}

struct Point {
  int x = 0;  // the driver's position; the toolkit sees one more
  int y = 0;
};

// A rectangle as the toolkit sees it on the screen, corners inclusive.
struct Area {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// The hot-spots of one window the generator may aim at: all but the unsafe
// ones, and of those the drag bars.
struct Aims {
  bool gathered = false;
  std::vector<const HotSpot*> any;
  std::vector<const HotSpot*> dragBars;
};

// What the choice of one input looks at, gathered when it is first needed.
// The storage is kept from input to input, so that once it has grown to the
// program's size, choosing allocates nothing here.
struct Look {
  bool windowsGathered = false;
  std::vector<Window*> windows;  // the stack from the top
  bool unsafeGathered = false;
  std::vector<Area> unsafe;  // every unsafe hot-spot of the stack, covered or not
  std::vector<Aims> aims;    // by the window's place in `windows`
};
Look Seen;

void Forget() {
  Seen.windowsGathered = false;
  Seen.unsafeGathered = false;
}

const std::vector<Window*>& Windows() {
  if (Seen.windowsGathered) return Seen.windows;
  Seen.windows.clear();
  for (Window* w = TopWindow; w != nullptr; w = w->next) Seen.windows.push_back(w);
  Seen.windowsGathered = true;
  if (Seen.aims.size() < Seen.windows.size()) Seen.aims.resize(Seen.windows.size());
  for (Aims& aims : Seen.aims) aims.gathered = false;
  return Seen.windows;
}

const std::vector<Area>& UnsafeAreas() {
  if (Seen.unsafeGathered) return Seen.unsafe;
  Seen.unsafe.clear();
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    for (const HotSpot* h = w->hotSpots; h != nullptr; h = h->next) {
      if (!IsUnsafeHandler(h->handler)) continue;
      Seen.unsafe.push_back({w->x1 + h->x1, w->y1 + h->y1, w->x1 + h->x2, w->y1 + h->y2});
    }
  }
  Seen.unsafeGathered = true;
  return Seen.unsafe;
}

bool Safe(int x, int y) {
  const int tx = x + 1;
  const int ty = y + 1;
  for (const Area& a : UnsafeAreas()) {
    if (tx >= a.x1 && tx <= a.x2 && ty >= a.y1 && ty <= a.y2) return false;
  }
  return true;
}

bool Safe(Point p) {
  return Safe(p.x, p.y);
}

// The hot-spots of the window at `place` in the stack that a click (or, with
// `dragBar`, a title drag) may aim at, in the window's order.
const std::vector<const HotSpot*>& AimsOf(std::size_t place, bool dragBar) {
  Aims& aims = Seen.aims[place];
  if (!aims.gathered) {
    aims.any.clear();
    aims.dragBars.clear();
    for (const HotSpot* h = Windows()[place]->hotSpots; h != nullptr; h = h->next) {
      if (IsUnsafeHandler(h->handler)) continue;
      aims.any.push_back(h);
      if (IsDragBar(h->handler)) aims.dragBars.push_back(h);
    }
    aims.gathered = true;
  }
  return dragBar ? aims.dragBars : aims.any;
}

Point AnyPoint(std::mt19937& random) {
  return {Uniform(random, 0, DriverWidth() - 1), Uniform(random, 0, DriverHeight() - 1)};
}

std::string At(Point p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A point no quit box reaches, or false after a few tries.
bool SafePoint(std::mt19937& random, Point& p) {
  for (int tries = 0; tries < 50; ++tries) {
    p = AnyPoint(random);
    if (Safe(p)) return true;
  }
  return false;
}

// A point on a hot-spot of a random window of the stack, preferring one
// where that window is the one on top, so the click reaches it. `dragBar`
// narrows the choice to the program's drag bars. The program's unsafe
// hot-spots (a quit box) are never chosen.
bool HotSpotPoint(std::mt19937& random, bool dragBar, Point& p) {
  const std::vector<Window*>& windows = Windows();
  if (windows.empty()) return false;
  for (int tries = 0; tries < 20; ++tries) {
    const auto place = std::size_t(Uniform(random, 0, int(windows.size()) - 1));
    const Window* w = windows[place];
    const std::vector<const HotSpot*>& spots = AimsOf(place, dragBar);
    if (spots.empty()) continue;
    const HotSpot* h = spots[std::size_t(Uniform(random, 0, int(spots.size()) - 1))];
    // The toolkit's point, within the hot-spot, the window and the screen.
    const int x1 = std::max({int(w->x1) + h->x1, int(w->x1), 1});
    const int y1 = std::max({int(w->y1) + h->y1, int(w->y1), 1});
    const int x2 = std::min({int(w->x1) + h->x2, int(w->x2), DriverWidth()});
    const int y2 = std::min({int(w->y1) + h->y2, int(w->y2), DriverHeight()});
    if (x1 > x2 || y1 > y2) continue;
    const int tx = Uniform(random, x1, x2);
    const int ty = Uniform(random, y1, y2);
    p = {tx - 1, ty - 1};
    if (!Safe(p)) continue;
    if (WindowAt(uint16_t(tx), uint16_t(ty)) == w || tries >= 10) return true;
  }
  return false;
}

bool ButtonHeld() {
  return MouseButtons() != 0;
}

Point Pointer() {
  return {MouseX(), MouseY()};
}

bool Clicked(Point p, MonkeyInput& input) {
  input.line = "click " + At(p);
  input.command = ClickCommand(p.x, p.y);
  return true;
}

bool ClickOnHotSpot(std::mt19937& random, MonkeyInput& input) {
  Point p;
  return HotSpotPoint(random, false, p) && Clicked(p, input);
}

bool ClickAnywhere(std::mt19937& random, MonkeyInput& input) {
  Point p;
  return SafePoint(random, p) && Clicked(p, input);
}

bool Move(std::mt19937& random, MonkeyInput& input) {
  Point p = AnyPoint(random);
  if (Chance(random, 40) && !HotSpotPoint(random, false, p)) p = AnyPoint(random);
  // With a button down, the pointer over a hot-spot presses it.
  if (ButtonHeld() && !Safe(p) && !SafePoint(random, p)) return false;
  input.line = "move " + At(p);
  input.command = MoveCommand(p.x, p.y);
  return true;
}

// A button word of down and up, and its button.
struct ButtonWord {
  const char* line;
  uint16_t buttons;
};

bool Pressed(const ButtonWord& word, bool down, MonkeyInput& input) {
  input.line = word.line;
  input.command = ButtonCommand(down, word.buttons);
  return true;
}

bool Press(std::mt19937& random, MonkeyInput& input) {
  if (!Safe(Pointer())) return Move(random, input);
  constexpr std::array<ButtonWord, 3> Words = {
      {{"down", LeftButton}, {"down right", RightButton}, {"down middle", MiddleButton}}};
  const int which = Uniform(random, 0, 9);
  return Pressed(Words[which < 8 ? 0 : which == 8 ? 1 : 2], true, input);
}

bool Release(std::mt19937& random, MonkeyInput& input) {
  if (!Safe(Pointer())) return Move(random, input);
  constexpr std::array<ButtonWord, 3> Words = {
      {{"up", AllButtons}, {"up left", LeftButton}, {"up right", RightButton}}};
  const int which = Uniform(random, 0, 9);
  return Pressed(Words[which < 5 ? 0 : which < 9 ? 1 : 2], false, input);
}

// Every point a drag passes with the button down, as the script's drag
// command computes them.
bool PathIsSafe(Point a, Point b, int steps) {
  if (!Safe(a)) return false;
  for (int i = 1; i <= steps; ++i) {
    if (!Safe(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps)) return false;
  }
  return true;
}

bool Drag(std::mt19937& random, bool titleBar, MonkeyInput& input) {
  Point a, b;
  for (int tries = 0; tries < 10; ++tries) {
    if (titleBar ? !HotSpotPoint(random, true, a) : !SafePoint(random, a)) return false;
    b = AnyPoint(random);
    if (titleBar && Chance(random, 50)) {
      // Mostly short moves, so forms stay where they can be seen.
      b = {std::clamp(a.x + Uniform(random, -80, 80), 0, DriverWidth() - 1),
           std::clamp(a.y + Uniform(random, -80, 80), 0, DriverHeight() - 1)};
    }
    const int steps = Uniform(random, 1, 8);
    if (PathIsSafe(a, b, steps)) {
      input.line = "drag " + At(a) + " " + At(b) + " " + std::to_string(steps);
      input.command = DragCommand(a.x, a.y, b.x, b.y, steps);
      return true;
    }
  }
  return false;
}

// The key a character types, looked up once for all printable characters.
KeyStroke KeyOf(char c) {
  static const std::array<KeyStroke, 0x7F - 0x20> Keys = [] {
    std::array<KeyStroke, 0x7F - 0x20> keys{};
    for (int i = 0; i < int(keys.size()); ++i) keys[std::size_t(i)] = KeyForCharacter(char(0x20 + i));
    return keys;
  }();
  return Keys[std::size_t(c - 0x20)];
}

bool TypeText(std::mt19937& random, MonkeyInput& input) {
  constexpr std::string_view Letters = "etaoinshrdlucmfwypvbgkqjxz ETAOIN0123456789";
  std::string text;
  std::vector<KeyStroke> keys;
  const int length = Uniform(random, 1, Chance(random, 10) ? 60 : 12);
  keys.reserve(std::size_t(length));
  for (int i = 0; i < length; ++i) {
    char c = Chance(random, 85) ? Letters[std::size_t(Uniform(random, 0, int(Letters.size()) - 1))]
                                : char(Uniform(random, 0x20, 0x7E));
    if (c == '"' || c == '\\') text.push_back('\\');
    text.push_back(c);
    keys.push_back(KeyOf(c));
  }
  input.line = "type \"" + text + "\"";
  input.command = KeysCommand("type", std::move(keys));
  return true;
}

// A key by its name, with the entry the name gives, looked up once.
struct NamedKey {
  const char* name;
  KeyStroke key;
};

template <std::size_t N>
std::array<NamedKey, N> NamedKeys(const std::array<const char*, N>& names) {
  std::array<NamedKey, N> keys{};
  for (std::size_t i = 0; i < N; ++i) {
    keys[i].name = names[i];
    KeyByName(names[i], keys[i].key);
  }
  return keys;
}

bool Key(const NamedKey& key, MonkeyInput& input) {
  input.line = std::string("key ") + key.name;
  input.command = KeysCommand("key", {key.key});
  return true;
}

bool GroupKey(std::mt19937& random, MonkeyInput& input) {
  static const auto Keys = NamedKeys<3>({"Tab", "Shift-Tab", "Enter"});
  return Key(Keys[std::size_t(Uniform(random, 0, 2))], input);
}

bool OtherKey(std::mt19937& random, MonkeyInput& input) {
  static const auto Keys =
      NamedKeys<12>({"Backspace", "Delete", "Home", "End", "Left", "Right", "Up", "Down", "Escape",
                     "Space", "x", "7"});
  return Key(Keys[std::size_t(Uniform(random, 0, int(Keys.size()) - 1))], input);
}

bool Ticks(std::mt19937& random, MonkeyInput& input) {
  const int count = Uniform(random, 1, 30);
  input.line = "tick " + std::to_string(count);
  input.command = TickCommand(uint32_t(count));
  return true;
}

}  // namespace

bool SafeForPress(int x, int y) {
  Forget();
  return Safe(x, y);
}

MonkeyInput NextMonkeyCommand(std::mt19937& random) {
  enum class Kind {
    HotSpotClick,
    Click,
    Move,
    Press,
    Release,
    TitleDrag,
    Drag,
    Text,
    GroupKey,
    OtherKey,
    Ticks
  };
  struct Weight {
    Kind kind;
    int percent;
  };
  constexpr std::array<Weight, 11> Weights = {{{Kind::HotSpotClick, 28},
                                               {Kind::Click, 4},
                                               {Kind::Move, 8},
                                               {Kind::Press, 5},
                                               {Kind::Release, 5},
                                               {Kind::TitleDrag, 6},
                                               {Kind::Drag, 3},
                                               {Kind::Text, 10},
                                               {Kind::GroupKey, 14},
                                               {Kind::OtherKey, 10},
                                               {Kind::Ticks, 7}}};
  // The program stands still while the input is chosen; what it showed at
  // the last input is gone.
  Forget();
  for (;;) {
    int roll = Uniform(random, 0, 99);
    Kind kind = Kind::Ticks;
    for (const Weight& w : Weights) {
      if (roll < w.percent) {
        kind = w.kind;
        break;
      }
      roll -= w.percent;
    }
    // A key waits in the buffer while a press is followed (a button, a
    // label, a drag), and the runner settles only once the buffer is empty;
    // so with a button down the session releases it instead.
    const bool key = kind == Kind::Text || kind == Kind::GroupKey || kind == Kind::OtherKey;
    if (key && ButtonHeld()) kind = Kind::Release;
    MonkeyInput input;
    bool chosen = false;
    switch (kind) {
      case Kind::HotSpotClick:
        chosen = ClickOnHotSpot(random, input);
        break;
      case Kind::Click:
        chosen = ClickAnywhere(random, input);
        break;
      case Kind::Move:
        chosen = Move(random, input);
        break;
      case Kind::Press:
        chosen = Press(random, input);
        break;
      case Kind::Release:
        chosen = Release(random, input);
        break;
      case Kind::TitleDrag:
        chosen = Drag(random, true, input);
        break;
      case Kind::Drag:
        chosen = Drag(random, false, input);
        break;
      case Kind::Text:
        chosen = TypeText(random, input);
        break;
      case Kind::GroupKey:
        chosen = GroupKey(random, input);
        break;
      case Kind::OtherKey:
        chosen = OtherKey(random, input);
        break;
      case Kind::Ticks:
        chosen = Ticks(random, input);
        break;
    }
    if (chosen) return input;
  }
}

std::string NextMonkeyInput(std::mt19937& random) {
  return NextMonkeyCommand(random).line;
}
