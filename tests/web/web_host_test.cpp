// The page's coordinate mapping, tick clock and pacing: the parts of the web
// front end that run the same off the page.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "host/common/picture_place.h"
#include "host/web/web_frame.h"
#include "host/web/web_pacing.h"
#include "platform/tick_clock.h"
#include "platform/timer.h"

namespace {

TEST(WebCoords, MapEveryWholeScaleBackToScreenPixels) {
  for (int scale = 1; scale <= 4; ++scale) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const double w = 640.0 * scale, h = 480.0 * scale;
    EXPECT_EQ(PictureToDriver(0, 0, w, h, 480), (DriverPoint{0, 0}));
    // Anywhere inside a scaled pixel is that pixel.
    EXPECT_EQ(PictureToDriver(10.0 * scale + scale - 0.01, 20.0 * scale, w, h, 480),
              (DriverPoint{10, 20}));
    EXPECT_EQ(PictureToDriver(w - 0.01, h - 0.01, w, h, 480), (DriverPoint{639, 479}));
    // A drag that leaves the canvas stays on the screen's edge.
    EXPECT_EQ(PictureToDriver(-5, -0.5, w, h, 480), (DriverPoint{0, 0}));
    EXPECT_EQ(PictureToDriver(w, h + 100, w, h, 480), (DriverPoint{639, 479}));
  }
}

TEST(WebCoords, UndoTheStretchOfThe350LineMode) {
  // 350 rows shown 4:3 in a 1280 x 960 box: each row is 960/350 CSS pixels.
  EXPECT_EQ(PictureToDriver(0, 960.0 / 350 * 100 + 0.5, 1280, 960, 350), (DriverPoint{0, 100}));
  EXPECT_EQ(PictureToDriver(1279, 959.9, 1280, 960, 350), (DriverPoint{639, 349}));
  EXPECT_EQ(PictureToDriver(0, 2000, 1280, 960, 350), (DriverPoint{0, 349}));
}

TEST(WebCoords, SurviveABoxWithNoSize) {
  EXPECT_EQ(PictureToDriver(10, 10, 0, 0, 480), (DriverPoint{0, 0}));
  EXPECT_EQ(PictureToDriver(NAN, 10, 640, 480, 480), (DriverPoint{0, 10}));
}

TEST(WebClock, DeliversEveryTickOnceWithoutDriftHoweverPollsFall) {
  TickClock clock;
  StartTickClock(clock, 1000.0);
  // Polls at uneven times, some very late: ten seconds in all.
  uint64_t total = 0;
  double t = 1000.0;
  for (int i = 0; t < 11000.0; ++i) {
    t += (i % 7 == 0) ? 333.3 : 0.9;
    total += TakeDueTicks(clock, std::min(t, 11000.0));
  }
  total += TakeDueTicks(clock, 11000.0);
  EXPECT_EQ(total, static_cast<uint64_t>(std::floor(10.0 * TickHz)));
  EXPECT_EQ(TakeDueTicks(clock, 11000.0), 0u);
}

TEST(WebClock, SaysHowLongUntilTheNextTick) {
  TickClock clock;
  StartTickClock(clock, 0.0);
  const double period = 1000.0 / TickHz;
  EXPECT_NEAR(MsUntilNextTick(clock, 0.0), period, 1e-9);
  EXPECT_EQ(TakeDueTicks(clock, period * 2.5), 2u);
  EXPECT_NEAR(MsUntilNextTick(clock, period * 2.5), period * 0.5, 1e-9);
  // A tick already due but not yet taken: no wait at all.
  EXPECT_EQ(MsUntilNextTick(clock, period * 3.5), 0.0);
  // Nothing is due before the start.
  EXPECT_EQ(TakeDueTicks(clock, -50.0), 0u);
}

TEST(WebPacing, WaitsOnlyAfterQuietPollsAndYieldsFromABusyStretch) {
  Pacing p;
  TurnTaken(p, 0.0);
  for (int i = 1; i < QuietPollsBeforeWait; ++i) {
    EXPECT_EQ(NextPace(p, false, 0.1), PaceAction::Continue) << "poll " << i;
  }
  EXPECT_EQ(NextPace(p, false, 0.1), PaceAction::Wait);
  TurnTaken(p, 1.0);

  // Anything new starts the count again.
  for (int i = 1; i < QuietPollsBeforeWait; ++i) NextPace(p, false, 1.0);
  EXPECT_EQ(NextPace(p, true, 1.0), PaceAction::Continue);
  EXPECT_EQ(NextPace(p, false, 1.0), PaceAction::Continue);

  // A program busy for a whole slice gives the page a turn.
  EXPECT_EQ(NextPace(p, true, 1.0 + BusySliceMs), PaceAction::Yield);
  TurnTaken(p, 1.0 + BusySliceMs);
  EXPECT_EQ(NextPace(p, true, 2.0 + BusySliceMs), PaceAction::Continue);
}

}  // namespace

namespace {

TEST(WebFrame, TakesOnlyTheRectangleThatChanged) {
  constexpr int W = 8, H = 6;
  std::array<uint32_t, W * H> shown{}, fresh{};
  EXPECT_EQ(TakeChangedRect(shown.data(), fresh.data(), W, H), FrameRect{});

  // Two pixels far apart: the rectangle spans both, in both directions.
  fresh[1 * W + 6] = 5;
  fresh[4 * W + 2] = 7;
  EXPECT_EQ(TakeChangedRect(shown.data(), fresh.data(), W, H), (FrameRect{2, 1, 5, 4}));
  EXPECT_EQ(shown, fresh);
  EXPECT_EQ(TakeChangedRect(shown.data(), fresh.data(), W, H), FrameRect{});

  // The corners of the frame.
  fresh[0] = 1;
  fresh[W * H - 1] = 1;
  EXPECT_EQ(TakeChangedRect(shown.data(), fresh.data(), W, H), (FrameRect{0, 0, W, H}));
  EXPECT_EQ(shown, fresh);
}

}  // namespace
