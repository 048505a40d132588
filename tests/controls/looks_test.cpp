// The pressed, raised and inverted looks, and the tracking of a press.
#include <cctype>
#include <tuple>

#include "controls/controls.h"
#include "controls/controls_fixture.h"

namespace {

// A window at (100, 80) with one labelled button at (20, 10)-(100, 40), which
// on the screen is (120, 90)-(200, 120).
constexpr int X1 = 120, Y1 = 90, X2 = 200, Y2 = 120;

void PaintPanel(Window* window, HotSpot*) {
  SetFillStyle(1, 3);
  Bar(static_cast<int16_t>(window->x1), static_cast<int16_t>(window->y1),
      static_cast<int16_t>(window->x2), static_cast<int16_t>(window->y2));
  if (window->fullPaint) AddLabelledButton(window, 20, 10, 100, 40, 12, 7, "ORDER", NullHandler);
}

class Looks : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    window = CreateWindow(100, 80, 300, 200, PaintPanel);
    button = window->hotSpots;
    raised = Snapshot(X1, Y1, X2, Y2);
  }
  Pixels Button() const { return Snapshot(X1, Y1, X2, Y2); }

  Window* window = nullptr;
  HotSpot* button = nullptr;
  Pixels raised;
};

TEST_F(Looks, PressedMovesTheFaceAndRaisedRestoresEveryPixel) {
  const std::size_t blocks = HeapBlocksInUse();
  DrawPressed(window, button);
  const Pixels pressed = Button();
  // Everything on the face, label included, is one pixel right and down.
  for (int y = Y1 + 3; y <= Y2 - 2; ++y) {
    for (int x = X1 + 3; x <= X2 - 2; ++x) {
      ASSERT_EQ(pressed.At(x, y), raised.At(x - 1, y - 1)) << "at " << x << "," << y;
    }
  }
  for (int y = Y1 + 1; y <= Y2 - 1; ++y) EXPECT_EQ(pressed.At(X1 + 1, y), 8);
  for (int x = X1 + 1; x <= X2 - 1; ++x) EXPECT_EQ(pressed.At(x, Y1 + 1), 8);
  for (int y = Y1 + 2; y <= Y2 - 1; ++y) EXPECT_EQ(pressed.At(X2 - 1, y), 7);
  for (int x = X1 + 2; x <= X2 - 1; ++x) EXPECT_EQ(pressed.At(x, Y2 - 1), 7);
  for (int x = X1; x <= X2; ++x) EXPECT_EQ(pressed.At(x, Y2), 0);
  EXPECT_EQ(GetColor(), 8);
  EXPECT_TRUE(PointerShown());

  DrawRaised(window, button);
  EXPECT_EQ(Button(), raised);
  EXPECT_EQ(GetColor(), 8);
  EXPECT_TRUE(PointerShown());
  EXPECT_EQ(HeapBlocksInUse(), blocks);
  EXPECT_TRUE(RegistersAtRest());
}

// Hot-spots narrower or lower than the face copy needs: the copy is skipped,
// the lines are still drawn, and the buffer is neither overrun nor kept.
TEST_F(Looks, TooSmallForTheFaceCopy) {
  struct Size {
    int16_t w, h;
  };
  for (const Size s : {Size{0, 20}, Size{1, 20}, Size{2, 20}, Size{20, 2}, Size{2, 2}}) {
    AddHotSpot(window, 150, 60, static_cast<int16_t>(150 + s.w), static_cast<int16_t>(60 + s.h),
               NullHandler);
    const std::size_t blocks = HeapBlocksInUse();
    DrawPressed(window, window->hotSpots);
    DrawRaised(window, window->hotSpots);
    EXPECT_EQ(HeapBlocksInUse(), blocks) << s.w << "x" << s.h;
    EXPECT_TRUE(PointerShown());
  }
}

TEST_F(ScreenTest, InvertTwiceRestoresAtAnyAlignment) {
  PaintPattern(0, 0, 80, 40);
  const Pixels before = Snapshot(0, 0, 80, 40);
  Window* window = CreateWindow(0, 0, 80, 40, NullHandler);
  for (int16_t x1 = 1; x1 <= 9; ++x1) {
    for (const int16_t width : {0, 6, 7, 8, 16, 22}) {
      AddHotSpot(window, x1, 3, static_cast<int16_t>(x1 + width), 9, NullHandler);
      InvertHotSpot(window, window->hotSpots);
      const Pixels once = Snapshot(0, 0, 80, 40);
      for (int y = 0; y <= 40; ++y) {
        for (int x = 0; x <= 80; ++x) {
          const bool inside = x >= x1 && x <= x1 + width && y >= 3 && y <= 9;
          ASSERT_EQ(once.At(x, y), inside ? 15 - before.At(x, y) : before.At(x, y))
              << "hot-spot at " << x1 << " width " << width << ", pixel " << x << "," << y;
        }
      }
      InvertHotSpot(window, window->hotSpots);
      ASSERT_EQ(Snapshot(0, 0, 80, 40), before) << "hot-spot at " << x1 << " width " << width;
    }
  }
  // Neither a null hot-spot nor one with its corners the wrong way round
  // changes anything.
  const uint16_t colour = GetColor();
  InvertHotSpot(window, nullptr);
  AddHotSpot(window, 30, 9, 20, 3, NullHandler);
  InvertHotSpot(window, window->hotSpots);
  EXPECT_EQ(Snapshot(0, 0, 80, 40), before);
  EXPECT_EQ(GetColor(), colour);
  EXPECT_TRUE(PointerShown());
}

// Tracking: each poll records whether the button looked raised ('R') or
// pressed ('P') just before it, so the log shows what was drawn when.
inline Pixels TrackedRaised;
inline std::string LooksAtPolls;

void RecordLook(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  LooksAtPolls += Snapshot(X1, Y1, X2, Y2) == TrackedRaised ? 'R' : 'P';
}

struct Point {
  int x, y;
  uint16_t buttons;
};

struct TrackCase {
  const char* name;
  Point start;
  std::vector<Point> then;  // each reported by one poll
  bool result;
  std::string looks;  // before each poll
  char finalLook;
};

constexpr Point OnHeld{150, 100, 1}, OnUp{150, 100, 0}, OffHeld{250, 100, 1};
// A newer hot-spot of the window covering the button's right part.
constexpr Point CoveredHeld{190, 100, 1};

const TrackCase TrackCases[] = {
    {"released on the button", OnHeld, {OnUp}, true, "RP", 'P'},
    {"held on, then released", OnHeld, {OnHeld, OnHeld, OnUp}, true, "RPPP", 'P'},
    {"slides off, still held", OnHeld, {OffHeld}, false, "RP", 'R'},
    {"first poll already off", OffHeld, {}, true, "R", 'R'},
    {"resting on it, no button", OnUp, {}, true, "R", 'P'},
    {"on the covering hot-spot", CoveredHeld, {}, true, "R", 'R'},
    {"slides onto the covering one", OnHeld, {CoveredHeld}, false, "RP", 'R'},
};

class Tracking : public Looks, public ::testing::WithParamInterface<std::tuple<bool, std::size_t>> {
 protected:
  bool Invert() const { return std::get<0>(GetParam()); }
  const TrackCase& Case() const { return TrackCases[std::get<1>(GetParam())]; }
};

TEST_P(Tracking, ResultsAndLooks) {
  const TrackCase& c = Case();
  AddHotSpot(window, 85, 0, 120, 60, NullHandler);  // the covering one
  PointAt(c.start.x, c.start.y, c.start.buttons);
  for (const Point& p : c.then) QueuePoint(p.x, p.y, p.buttons, 1);
  TrackedRaised = raised;
  LooksAtPolls.clear();
  HostPollHook = RecordLook;
  const bool result = Invert() ? TrackInvert(window, button) : TrackButton(window, button);
  HostPollHook = nullptr;

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(LooksAtPolls, c.looks);
  EXPECT_EQ(Button() == raised ? 'R' : 'P', c.finalLook);
  EXPECT_TRUE(PointerShown());
  if (c.finalLook != 'P') return;
  // The pressed or inverted look is left for the caller to undo.
  if (Invert()) {
    InvertHotSpot(window, button);
  } else {
    DrawRaised(window, button);
  }
  EXPECT_EQ(Button(), raised);
}

TEST_F(Looks, TrackingANullWindowOrHotSpotReturnsTrueWithoutPolling) {
  PointAt(150, 100, 1);
  const uint32_t polls = MousePolls();
  for (auto track : {TrackButton, TrackInvert}) {
    EXPECT_TRUE(track(nullptr, button));
    EXPECT_TRUE(track(window, nullptr));
  }
  EXPECT_EQ(MousePolls(), polls);
  EXPECT_EQ(Button(), raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tracking,
    ::testing::Combine(::testing::Bool(), ::testing::Range<std::size_t>(0, std::size(TrackCases))),
    [](const auto& param) {
      std::string name = std::get<0>(param.param) ? "Invert_" : "Button_";
      for (const char ch : std::string(TrackCases[std::get<1>(param.param)].name)) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

}  // namespace
