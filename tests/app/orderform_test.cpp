// The order form's layout, its hot-spots and group, and the faults of small
// and lower forms that are mended.
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls/controls_fixture.h"
#include "fields/fields.h"
#include "support/golden.h"
#include "winmgr/drag.h"

namespace {

struct Rect {
  int16_t x1, y1, x2, y2;
};

Rect RectOf(const HotSpot* h) {
  return {h->x1, h->y1, h->x2, h->y2};
}

void ExpectHotSpot(const Window* w, uint16_t id, Rect want) {
  const HotSpot* h = FindHotSpot(w, id);
  ASSERT_NE(h, nullptr) << "hot-spot " << id;
  const Rect got = RectOf(h);
  EXPECT_EQ(got.x1, want.x1) << "hot-spot " << id;
  EXPECT_EQ(got.y1, want.y1) << "hot-spot " << id;
  EXPECT_EQ(got.x2, want.x2) << "hot-spot " << id;
  EXPECT_EQ(got.y2, want.y2) << "hot-spot " << id;
}

int GroupSize(const Window* w) {
  void* head = nullptr;
  GetProperty(w, GroupPropertyTag, head);
  if (head == nullptr) return 0;
  int n = 1;
  for (const GroupItem* i = static_cast<GroupItem*>(head)->next; i != head; i = i->next) ++n;
  return n;
}

// Tab as the event loop gives it: the capture handler first, then the
// group's binding.
void PressTab(Window* w) {
  if (CaptureWindow != nullptr) CaptureHandler(w, nullptr);
  LastKey = GroupNextKey;
  GroupTabHandler(w, nullptr);
  LastKey = 0;
}

uint16_t ActiveFieldId(const Window* w) {
  const TextField* f = ActiveField(w);
  return f == nullptr ? 0 : f->hotSpot->id;
}

using OrderForm = AppTest;

// A form at least 417 pixels wide with h = 16: every row, at the places the
// layout gives, with the hot-spot ids in their fixed order.
TEST_F(OrderForm, FullFormHotSpotsAndGroup) {
  Window* w = OpenForm(50, 40, 500, 400);
  const FormLayout l = LayoutForm(w);
  EXPECT_EQ(l.fieldRight, 387);
  EXPECT_EQ(l.middle, 201);
  EXPECT_EQ(l.headingY, 186);
  EXPECT_EQ(l.buttonsY, 272);
  EXPECT_EQ(w->hotSpotCount, 35);

  const std::array<std::pair<uint16_t, Rect>, 16> expected = {{
      {TitleBarId, {5, 5, 445, 22}},
      {FileWordId, {10, 24, 58, 39}},
      {OptionsWordId, {58, 24, 130, 39}},
      {QuitBoxId, {5, 5, 22, 22}},
      {CloseBoxId, {411, 5, 428, 22}},
      {ZoomBoxId, {428, 5, 445, 22}},
      {7, {5, 338, 22, 355}},                   // first frame box, bottom left
      {12, {428, 321, 445, 338}},               // last, right column above the corner
      {13, {15, 52, 79, 68}},                   // the Name label
      {14, {81, 52, 385, 68}},                  // the Name field
      {17, {15, 96, 79, 112}},                  // the Address label
      {22, {253, 118, 385, 134}},               // the State field, right column
      {30, {245, 162, 385, 178}},               // the Fax# field
      {FirstOfferId + 2, {25, 246, 387, 262}},  // offer 3
      {CancelId, {269, 272, 327, 289}},
      {OrderId, {337, 272, 387, 289}},
  }};
  for (const auto& [id, rect] : expected) ExpectHotSpot(w, id, rect);

  EXPECT_EQ(GroupSize(w), 14);
  EXPECT_EQ(CurrentGroupIndex(w), 1);
  EXPECT_EQ(ActiveFieldId(w), 14);
  EXPECT_TRUE(ActiveField(w)->fresh);
  EXPECT_EQ(CaptureWindow, w);

  // Offer 2 is chosen at the start: its box holds the X, offer 1's is empty.
  const int x = 50 + 25, y2 = 40 + 226, y1 = 40 + 206;
  EXPECT_EQ(PixelAt(x + 4, y2 + 2), 0);   // the box's outline
  EXPECT_EQ(PixelAt(x + 8, y1 + 8), 15);  // an empty box is white
  int black = 0;
  for (int py = y2 + 3; py < y2 + 14; ++py) {
    for (int px = x + 5; px < x + 12; ++px) black += PixelAt(px, py) == 0;
  }
  EXPECT_GT(black, 6);
  EXPECT_TRUE(ScreenMatchesGolden(GoldenPath("full_form")));
}

// The smallest form the desktop can open: 197 x 137, so B = 95 and only the
// Name, Company and Address rows fit; the group has those three items, and
// Enter in Address comes round to Name again.
TEST_F(OrderForm, SmallestFormHasThreeRows) {
  Window* w = OpenForm(20, 30, 216, 166);
  const FormLayout l = LayoutForm(w);
  EXPECT_EQ(l.fieldLimit, 95);
  EXPECT_EQ(w->hotSpotCount, 18);
  EXPECT_EQ(FindHotSpot(w, 19), nullptr);
  EXPECT_EQ(FindHotSpot(w, FirstOfferId), nullptr);
  EXPECT_EQ(GroupSize(w), 3);
  ExpectHotSpot(w, 18, {81, 96, 164, 112});  // the Address field, R = 166

  SelectGroupItem(w, 3);
  EXPECT_EQ(ActiveFieldId(w), 18);
  GroupEnterHandler(w, nullptr);
  EXPECT_EQ(CurrentGroupIndex(w), 1);
  EXPECT_EQ(ActiveFieldId(w), 14);
  EXPECT_TRUE(ScreenMatchesGolden(GoldenPath("smallest_form")));
}

// 300 pixels wide: R = 270 and mid = 142, and the third offer's label loses
// its last 11 characters, so it ends 29 characters after its start.
TEST_F(OrderForm, NarrowFormCutsTheLongOffer) {
  Window* w = OpenForm(10, 10, 310, 330);
  const FormLayout l = LayoutForm(w);
  EXPECT_EQ(l.fieldRight, 270);
  EXPECT_EQ(l.middle, 142);
  ExpectHotSpot(w, 20, {81, 118, 138, 134});  // City's box ends at mid - 2
  ExpectHotSpot(w, OrderId, {220, 272, 270, 289});

  const int textX = 10 + 25 + 18, textY = 10 + 246 + 2;
  const auto inkIn = [](int x1, int x2, int y1, int y2) {
    int ink = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) ink += PixelAt(x, y) == 0;
    }
    return ink;
  };
  EXPECT_GT(inkIn(textX + 28 * 8, textX + 29 * 8 - 1, textY, textY + 15), 0);  // the 29th, "T"
  EXPECT_EQ(inkIn(textX + 29 * 8, 10 + 277, textY, textY + 15), 0);            // nothing after it
  EXPECT_TRUE(ScreenMatchesGolden(GoldenPath("narrow_form")));
}

// A form tall enough only for the first offer: a click on it must not look
// for the check boxes of the two offers that are not there.
TEST_F(OrderForm, ChoiceInAFormWithOneOffer) {
  Window* w = OpenForm(0, 0, 450, 250);
  ASSERT_NE(FindHotSpot(w, FirstOfferId), nullptr);
  ASSERT_EQ(FindHotSpot(w, FirstOfferId + 1), nullptr);
  EXPECT_EQ(GroupSize(w), 10);
  ChoiceHandler(w, FindHotSpot(w, FirstOfferId));
  EXPECT_EQ(UpgradeChoice, 1);
  EXPECT_EQ(CurrentGroupIndex(w), 10);
  ChoiceHandler(w, FindHotSpot(w, FirstOfferId));
  EXPECT_EQ(UpgradeChoice, 0);
}

// A row's handler is both its hot-spot's handler and its item's Enter action.
HotSpot* Acted = nullptr;
void RecordAction(Window*, HotSpot* hotSpot) {
  Acted = hotSpot;
}

TEST_F(OrderForm, ChoiceRowActsWithItsOwnHandler) {
  Window* w = CreateWindow(10, 10, 400, 200, NullHandler);
  AddChoiceRow(w, 25, 40, 300, 56, "Level One to Three ($149)", true, RecordAction);
  ASSERT_EQ(w->hotSpotCount, 1);
  EXPECT_EQ(w->hotSpots->handler, RecordAction);
  SelectGroupItem(w, 1);
  Acted = nullptr;
  GroupEnterHandler(w, nullptr);
  EXPECT_EQ(Acted, w->hotSpots);
}

// After a drawing that left the fill colour black, a choice still draws the
// check boxes white.
TEST_F(OrderForm, ChoiceDrawsWhiteBoxes) {
  Window* w = OpenForm(50, 40, 500, 400);
  SetFillStyle(1, 0);
  ChoiceHandler(w, FindHotSpot(w, FirstOfferId + 2));
  EXPECT_EQ(UpgradeChoice, 3);
  for (int offer = 0; offer < 3; ++offer) {
    const int y = 40 + 206 + 20 * offer;
    EXPECT_EQ(PixelAt(50 + 25 + 5, y + 3), 15) << "box of offer " << offer + 1;
  }
}

// Moving the top form repaints a lower one it overlapped; that paint must not
// take the caret and the capture away from the form on top.
TEST_F(OrderForm, RepaintBelowLeavesTheTopFormItsField) {
  Window* lower = OpenForm(10, 10, 400, 320);
  CaptureHandler(nullptr, nullptr);  // as a click on the desktop would
  Window* top = OpenForm(100, 60, 500, 380);
  ASSERT_EQ(CaptureWindow, top);

  // As a press on the title bar and a drag would.
  CaptureHandler(top, FindHotSpot(top, TitleBarId));
  MoveWindow(top, 200, 90);
  EXPECT_EQ(CaptureWindow, top);
  EXPECT_EQ(ActiveField(lower), nullptr);
  EXPECT_EQ(ActiveFieldId(top), 14);
  // The one caret line stands in the top form's Name field.
  EXPECT_GE(CaretRect.x1, 200 + 81);
  EXPECT_LE(CaretRect.x1, 200 + 385);
  EXPECT_EQ(CaretRect.y1, 90 + 52);
}

// A press on a lower form raises and repaints it, and the press then goes on
// to the hot-spot under the pointer. A press on a field, an offer or a button
// must end as the same press on the top form would; a press on no row of the
// form (its title bar, a bar, a box) leaves its current field active, with
// the caret. Either way there is at most one active field, in the top form,
// holding the capture and the caret, and no caret line is left where the
// form's field was.
struct LowerFormCase {
  const char* name;
  std::vector<std::array<int, 3>> points;  // x, y, buttons, each held for a few polls
  bool raisedStaysOnTop;                   // else the top form is uncovered again
  uint16_t activeId;  // the active field of the top form afterwards; 0 for none
  bool fresh;
  bool oldCaretSpotBare;  // where the lower form's caret stood is bare screen afterwards
};

void PrintTo(const LowerFormCase& c, std::ostream* os) {
  *os << c.name;
}

class LowerFormPress : public AppTest, public ::testing::WithParamInterface<LowerFormCase> {};

TEST_P(LowerFormPress, EndsAsOnTheTopForm) {
  const LowerFormCase& c = GetParam();
  // The lower form's Name caret would stand after "Dana Quillo", at (179, 62).
  Window* lower = OpenForm(10, 10, 300, 330);
  CaptureHandler(nullptr, nullptr);  // as a click on the desktop would
  Window* top = OpenForm(200, 150, 600, 450);
  ASSERT_EQ(CaptureWindow, top);

  PointAt(c.points[0][0], c.points[0][1], static_cast<uint16_t>(c.points[0][2]));
  for (std::size_t i = 1; i < c.points.size(); ++i) {
    QueuePoint(c.points[i][0], c.points[i][1], static_cast<uint16_t>(c.points[i][2]), 3);
  }
  EXPECT_EQ(RunEventLoopUntilIdle(), 0);

  Window* const expectedTop = c.raisedStaysOnTop ? lower : top;
  ASSERT_EQ(TopWindow, expectedTop);
  int active = 0;
  for (const Window* w = TopWindow; w != nullptr; w = w->next) {
    for (const TextField* f = FieldList(w); f != nullptr; f = f->next) active += f->active;
  }
  EXPECT_EQ(active, c.activeId != 0 ? 1 : 0);
  if (c.oldCaretSpotBare) {
    int ink = 0;
    for (int y = 62; y <= 77; ++y) ink += PixelAt(179, y) != 0;
    EXPECT_EQ(ink, 0);
  }
  const TextField* field = ActiveField(TopWindow);
  if (c.activeId == 0) {
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(CaptureWindow, nullptr);
    EXPECT_FALSE(CaretEnabled);
    return;
  }
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->hotSpot->id, c.activeId);
  EXPECT_EQ(field->fresh, c.fresh);
  EXPECT_EQ(CaptureWindow, TopWindow);
  const FieldRect r = FieldRectOf(TopWindow, field->hotSpot);
  EXPECT_TRUE(CaretEnabled);
  EXPECT_EQ(CaretRect.y1, r.top);
  EXPECT_GE(CaretRect.x1, r.left);
  EXPECT_LE(CaretRect.x1, r.right);
}

const LowerFormCase LowerFormCases[] = {
    {"a click on another field", {{150, 90, 1}, {150, 90, 0}}, true, 16, false, false},
    {"a drag of the title bar",
     {{100, 20, 1}, {100, 70, 1}, {100, 120, 1}, {100, 120, 0}},
     true,
     14,
     true,
     true},
    {"a click on the close box", {{270, 20, 1}, {270, 20, 0}}, false, 14, true, true},
    {"a click on the title bar", {{100, 20, 1}, {100, 20, 0}}, true, 14, true, false},
    {"a click on a bare part of the menu bar", {{200, 40, 1}, {200, 40, 0}}, true, 14, true, false},
    {"a click on a label", {{30, 90, 1}, {30, 90, 0}}, true, 16, true, false},
    {"a click on an offer", {{100, 220, 1}, {100, 220, 0}}, true, 0, false, false},
    {"a press on CANCEL released off it",
     {{170, 290, 1}, {20, 290, 1}, {20, 290, 0}},
     true,
     0,
     false,
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, LowerFormPress, ::testing::ValuesIn(LowerFormCases),
                         [](const auto& param) {
                           std::string name;
                           for (const char ch : std::string(param.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

// Raised again, a form whose current item is an offer shows its outline, and
// the next Tab moves it without leaving a second one behind.
TEST_F(OrderForm, OutlineComesBackAfterARepaint) {
  Window* a = OpenForm(10, 10, 460, 370);
  for (int i = 0; i < 9; ++i) PressTab(a);
  ASSERT_EQ(CurrentGroupIndex(a), 10);
  const int outlineX = 10 + 25 - 1, outlineY = 10 + 206 - 1;  // one pixel outside offer 1
  EXPECT_EQ(PixelAt(outlineX, outlineY + 8), 8);

  Window* b = OpenForm(0, 0, 300, 300);
  CaptureHandler(nullptr, nullptr);
  BringToFront(a);
  (void)b;
  EXPECT_EQ(PixelAt(outlineX, outlineY + 8), 8);
  PressTab(a);
  EXPECT_EQ(PixelAt(outlineX, outlineY + 8), 15);
  EXPECT_EQ(PixelAt(outlineX, outlineY + 20 + 8), 8);  // offer 2 now
}

// The zoom box fills the screen and brings the form back; the saved
// rectangle goes with the second resize.
TEST_F(OrderForm, ZoomAndBack) {
  Window* w = OpenForm(30, 20, 300, 330);
  const std::size_t blocks = HeapBlocksInUse();
  ZoomBoxHandler(w, FindHotSpot(w, ZoomBoxId));
  EXPECT_EQ(w->x1, 0);
  EXPECT_EQ(w->y2, 479);
  void* saved = nullptr;
  GetProperty(w, ZoomRectTag, saved);
  ASSERT_NE(saved, nullptr);
  ExpectHotSpot(w, 14, {81, 52, 385, 68});  // fields stay at 15, R = 387
  ExpectHotSpot(w, ZoomBoxId, {622, 0, 639, 17});
  EXPECT_EQ(PixelAt(0, 200), 15);  // white to the edge, no bevel
  EXPECT_EQ(PixelAt(3, 200), 15);

  ZoomBoxHandler(w, FindHotSpot(w, ZoomBoxId));
  EXPECT_EQ(w->x1, 30);
  EXPECT_EQ(w->y1, 20);
  EXPECT_EQ(w->x2, 300);
  EXPECT_EQ(w->y2, 330);
  saved = nullptr;
  GetProperty(w, ZoomRectTag, saved);
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(HeapBlocksInUse(), blocks);
  EXPECT_EQ(PixelAt(5, 5), 0);  // the area the full screen covered is cleared
}

}  // namespace
