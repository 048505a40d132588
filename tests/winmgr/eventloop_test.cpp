// The event loop's dispatch, driven through the stand-in's mouse driver and
// keyboard buffer. The loop never returns: a poll hook plays a short script,
// one step before each pass, and halts the machine when the script is over.
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "winmgr_fixture.h"

namespace {

constexpr int ScriptOver = 42;

std::vector<std::function<void()>> Script;
std::size_t PassesStarted = 0;
bool LastKeySeenOutsideAHandler = false;

void PlayScript(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  if (LastKey != 0) LastKeySeenOutsideAHandler = true;
  const std::size_t pass = PassesStarted++;
  if (pass >= Script.size()) Halt(ScriptOver);
  if (Script[pass]) Script[pass]();
}

std::map<const void*, std::string> Names;

std::string NameOf(const void* record) {
  if (record == nullptr) return "-";
  auto it = Names.find(record);
  return it == Names.end() ? "?" : it->second;
}

std::string Hex(uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

// Logs "<what>(window,hot-spot)".
void NoteCall(const char* what, const Window* window, const HotSpot* hotSpot) {
  Note(std::string(what) + "(" + NameOf(window) + "," + NameOf(hotSpot) + ")");
}

void SpotHandler(Window* w, HotSpot* h) {
  NoteCall("spot", w, h);
}
void KeyHandler(Window* w, HotSpot* h) {
  NoteCall("key", w, h);
  Note(Hex(LastKey) + "/" + std::to_string(KeysInBuffer()));
}
void CaptureNote(Window* w, HotSpot* h) {
  NoteCall("cap", w, h);
}

class EventLoop : public WinMgrTest {
 protected:
  void SetUp() override {
    WinMgrTest::SetUp();
    Names.clear();
    PassesStarted = 0;
    LastKeySeenOutsideAHandler = false;
  }
  void TearDown() override {
    Script.clear();
    WinMgrTest::TearDown();
  }

  Window* Named(const char* name, Rect r) {
    Window* w = Open(name[0], r);
    Names[w] = name;
    return w;
  }
  HotSpot* Spot(Window* w, const char* name, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                HotSpotHandler handler = SpotHandler) {
    AddHotSpot(w, x1, y1, x2, y2, handler);
    Names[w->hotSpots] = name;
    return w->hotSpots;
  }

  // Runs the loop for one pass per script step and clears the log of the
  // windows' first paints beforehand.
  void Run(std::vector<std::function<void()>> script) {
    Script = std::move(script);
    Log.clear();
    HostPollHook = PlayScript;
    EXPECT_EQ(RunMachine([] { RunEventLoop(); }), ScriptOver);
    HostPollHook = nullptr;
    EXPECT_EQ(PassesStarted, Script.size() + 1);
    EXPECT_FALSE(LastKeySeenOutsideAHandler);
    EXPECT_EQ(LastKey, 0);
  }
};

TEST_F(EventLoop, AKeyIsHandledBeforeAClickAndTypedAheadKeysAreFlushed) {
  Window* a = Named("A", {0, 0, 199, 199});
  HotSpot* s = Spot(a, "s", 0, 0, 199, 199);
  AddKeyBinding(a, s, 'k', [](Window* w, HotSpot* h) {
    KeyHandler(w, h);
    PushKey('x', 0x2D);  // typed while the handler runs
  });
  Run({[] {
         PushKey('k', 0x25);
         PushKey('j', 0x24);
         SetMouse(49, 49, 1);
       },
       [] {}});
  // The key left the buffer before its handler ran, the click waited a pass,
  // and every key still pending after the handler was discarded.
  EXPECT_EQ(Log, "key(A,s) 006B/1 spot(A,s)");
  EXPECT_EQ(KeysInBuffer(), 0);
}

TEST_F(EventLoop, TheAnyKeyHandlerFindsTheKeyStillInTheBuffer) {
  Window* a = Named("A", {0, 0, 199, 199});
  AddKeyBinding(a, nullptr, 0, [](Window* w, HotSpot* h) {
    KeyHandler(w, h);
    Note(Hex(ReadKeyCode()));
  });
  Run({[] {
    PushKey(0, 0x48);  // an extended key: its scan code in the high byte
    PushKey('b', 0x30);
  }});
  EXPECT_EQ(Log, "key(A,-) 4800/2 4800");
  EXPECT_EQ(KeysInBuffer(), 0);
}

TEST_F(EventLoop, LastKeyHoldsTheKeyOnlyWhileItsHandlerRuns) {
  Window* a = Named("A", {0, 0, 199, 199});
  AddKeyBinding(a, nullptr, 0x0009, KeyHandler);
  AddKeyBinding(a, nullptr, 0x0F00, KeyHandler);
  AddKeyBinding(a, nullptr, 0x000D, KeyHandler);
  Run({[] { PushKey(0x09, 0x0F); }, [] { PushKey(0, 0x0F); }, [] {}, [] { PushKey(0x0D, 0x1C); }});
  EXPECT_EQ(Log, "key(A,-) 0009/0 key(A,-) 0F00/0 key(A,-) 000D/0");
}

TEST_F(EventLoop, AKeyTheTopWindowDoesNotHandleIsDiscardedUnheard) {
  Window* a = Named("A", {0, 0, 199, 199});
  AddKeyBinding(a, nullptr, 'q', KeyHandler);
  AddKeyBinding(a, nullptr, 0, KeyHandler);
  Named("B", {300, 0, 399, 99});  // on top, without bindings, like an open menu
  SetCapture(a, CaptureNote);
  Run({[] {
    PushKey('q', 0x10);
    PushKey('r', 0x13);
  }});
  EXPECT_EQ(Log, "");
  EXPECT_EQ(KeysInBuffer(), 0);
}

TEST_F(EventLoop, TheCaptureHandlerSeesAClickFirstAndTheClickStillGoesThrough) {
  Window* a = Named("A", {0, 0, 199, 199});
  Spot(a, "s", 0, 0, 199, 199);
  Window* b = Named("B", {100, 100, 299, 299});
  SetCapture(b, CaptureNote);
  Run({[] { SetMouse(49, 49, 1); }});
  EXPECT_EQ(Log, "cap(A,s) A spot(A,s)");
  EXPECT_EQ(TopWindow, a);
}

TEST_F(EventLoop, AClickOutsideEveryWindowReachesOnlyTheCaptureHandler) {
  Window* a = Named("A", {0, 0, 199, 199});
  Spot(a, "s", 0, 0, 199, 199);
  Named("B", {300, 300, 399, 399});
  SetCapture(a, CaptureNote);
  Run({[] { SetMouse(249, 249, 1); }, [] { SetMouse(349, 349, 0); }});
  // Moving over B without a button does nothing either.
  EXPECT_EQ(Log, "cap(-,-)");
}

TEST_F(EventLoop, ClicksAreLevelTriggered) {
  Window* a = Named("A", {0, 0, 199, 199});
  Spot(a, "s", 10, 10, 19, 19);
  Window* b = Named("B", {300, 0, 399, 99});
  Run({[] { SetMouse(14, 14, 1); }, [] {}, [] {}, [] { SetMouse(14, 14, 0); },
       // A click on a window where it has no hot-spot only raises it.
       [] { SetMouse(349, 49, 1); }, [] {}});
  EXPECT_EQ(Log, "A spot(A,s) spot(A,s) spot(A,s) B");
  EXPECT_EQ(TopWindow, b);
}

// A desktop-like paint that throws its hot-spot away and adds it again on
// every paint.
void RebuildingPaint(Window* w, HotSpot*) {
  ClearHotSpots(w);
  AddHotSpot(w, 0, 0, 99, 99, [](Window* window, HotSpot* h) {
    Note(h == window->hotSpots && h->id == 1 ? "rebuilt spot" : "stale spot");
  });
}

TEST_F(EventLoop, AClickThatRaisesAWindowReachesTheHotSpotItsPaintRebuilt) {
  Window* d = CreateWindow(0, 0, 199, 199, RebuildingPaint);
  Named("B", {150, 150, 299, 299});
  Run({[] { SetMouse(49, 49, 1); }});
  EXPECT_EQ(Log, "rebuilt spot");
  EXPECT_EQ(TopWindow, d);
}

// A form-like paint that, whenever it paints, asks to take the capture once
// the event is over, as a raised order form gives its current field back.
void TakeCaptureLater(Window* w, HotSpot* h) {
  NoteCall("later", w, h);
  SetCapture(w, CaptureNote);
}
void CapturingPaint(Window* w, HotSpot*) {
  Note("paint");
  AfterEvent(w, TakeCaptureLater);
}

// The cases of work left for after an event: A is a window whose paint asks
// for it, with a hot-spot s; B lies over A's lower right and holds the
// capture, letting go of any event.
struct LaterCase {
  const char* name;
  std::vector<std::function<void()>> script;
  const char* log;
};

void PrintTo(const LaterCase& c, std::ostream* os) {
  *os << c.name;
}

class AfterAnEvent : public EventLoop, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(AfterAnEvent, RunsOnceThePressIsOver) {
  Window* a = CreateWindow(0, 0, 199, 199, CapturingPaint);
  Names[a] = "A";
  Spot(a, "s", 0, 0, 99, 99);
  Window* b = Named("B", {150, 150, 299, 299});
  SetCapture(b, [](Window* w, HotSpot* h) {
    NoteCall("old", w, h);
    ReleaseCapture();
    // A window below repaints while the capture is shown the press, as a
    // closing menu repaints the form under it: for that window the press
    // went elsewhere.
    CapturingPaint(TopWindow->next, nullptr);
  });
  Run(GetParam().script);
  EXPECT_EQ(Log, GetParam().log);
}

const LaterCase LaterCases[] = {
    // The raise repaints A; its handler runs with no capture in between, and
    // A takes the capture after the release, told of the hot-spot pressed.
    {"a click on a hot-spot",
     {[] { SetMouse(49, 49, 1); }, [] { SetMouse(49, 49, 0); }},
     "old(A,s) paint paint spot(A,s) later(A,s)"},
    // Held over several passes, the press is one event: nobody holds the
    // capture meanwhile, and the work waits for the release.
    {"a held press on a bare part",
     {[] { SetMouse(149, 49, 1); }, [] {}, [] {}, [] { SetMouse(149, 49, 0); }},
     "old(A,-) paint paint later(A,-)"},
    // Repainted only while the capture was shown a press on B, A gets
    // nothing afterwards.
    {"a press on another window",
     {[] { SetMouse(249, 249, 1); }, [] { SetMouse(249, 249, 0); }},
     "old(B,-) paint"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AfterAnEvent, ::testing::ValuesIn(LaterCases),
                         [](const auto& param) {
                           std::string name;
                           for (const char ch : std::string(param.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST_F(EventLoop, WorkAskedForOutsideAnEventRunsAtOnce) {
  Window* a = CreateWindow(0, 0, 199, 199, CapturingPaint);
  Names[a] = "A";
  Named("B", {150, 150, 299, 299});
  Log.clear();
  BringToFront(a);
  EXPECT_EQ(Log, "paint later(A,-)");
  EXPECT_EQ(CaptureWindow, a);
}

TEST_F(EventLoop, AHolderThatKeepsTheCaptureIsShownThePressOnce) {
  Window* a = Named("A", {0, 0, 199, 199});
  Spot(a, "s", 0, 0, 99, 99);
  SetCapture(a, CaptureNote);
  Run({[] { SetMouse(49, 49, 1); }, [] { SetMouse(49, 49, 0); }});
  EXPECT_EQ(Log, "cap(A,s) spot(A,s)");
}

TEST_F(EventLoop, AKeyBindingIsCopiedBeforeTheCaptureHandlerRemovesIt) {
  Window* a = Named("A", {0, 0, 199, 199});
  HotSpot* s = Spot(a, "s", 0, 0, 9, 9);
  AddKeyBinding(a, s, 0, KeyHandler);  // like an active field's any-key binding
  SetCapture(a, [](Window* w, HotSpot* h) {
    CaptureNote(w, h);
    RemoveKeyBinding(w, 0, KeyHandler);
    ReleaseCapture();
  });
  Run({[] { PushKey('z', 0x2C); }, [] { PushKey('y', 0x15); }});
  // The second key finds neither a binding nor a capture.
  EXPECT_EQ(Log, "cap(A,s) key(A,s) 007A/1");
}

TEST_F(EventLoop, NoHandlerIsGivenAHotSpotTheCaptureHandlerReleased) {
  Window* a = Named("A", {0, 0, 199, 199});
  HotSpot* s = Spot(a, "s", 0, 0, 9, 9);
  AddKeyBinding(a, s, 'k', KeyHandler);
  SetCapture(a, [](Window* w, HotSpot* h) {
    CaptureNote(w, h);
    ClearHotSpots(w);
  });
  Run({[] { PushKey('k', 0x25); }});
  EXPECT_EQ(Log, "cap(A,s)");
  EXPECT_EQ(KeysInBuffer(), 0);
}

TEST_F(EventLoop, EachPassCarriesOutADueBlink) {
  CaretInstall();
  CaretStart(100, 50, 100, 65, 9, 7);
  Run({[] {
         for (int i = 0; i < 9; ++i) FireTick();
       },
       [] { Note(CaretVisible ? "up" : "down"); }});
  EXPECT_EQ(Log, "down");
}

TEST(KeyCodes, PeekLeavesTheKeyAndReadTakesItWithExtendedKeysInTheHighByte) {
  ResetMachine();
  PushKey(0, 0x0F);
  PushKey('a', 0x1E);
  EXPECT_EQ(PeekKeyCode(), 0x0F00);
  EXPECT_EQ(KeysInBuffer(), 2);
  EXPECT_EQ(ReadKeyCode(), 0x0F00);
  EXPECT_EQ(PeekKeyCode(), 0x0061);
  EXPECT_EQ(ReadKeyCode(), 0x0061);
  EXPECT_FALSE(KeyPressed());
  PushKey('a', 0x1E);
  PushKey(0, 0x48);
  FlushKeys();
  EXPECT_FALSE(KeyPressed());
}

}  // namespace
