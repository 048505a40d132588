// The invariant checker on a desktop with an order form over it: quiet while
// everything holds, and naming the invariant when one thing is broken.
#include "host/headless/invariants.h"

#include <functional>
#include <string>

#include "controls/looks.h"
#include "fields/fields.h"
#include "platform/vga.h"
#include "robustness_fixture.h"
#include "winmgr/drag.h"

namespace {

class Invariants : public RobustnessTest {
 protected:
  // The base set-up runs first, then the windows are created from the bottom up: the form comes
  // last and so ends on top, with the capture and an active field. The breakages rely on this
  // arrangement.
  void SetUp() override {
    RobustnessTest::SetUp();
    desktop = CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
    form = CreateWindow(200, 150, 600, 450, OrderFormDrawProc);
  }
  Window* desktop = nullptr;
  Window* form = nullptr;  // on top, its Name field active
};

TEST_F(Invariants, HoldOnTheScreensOfThePlainPaths) {
  EXPECT_EQ(CheckInvariants(), "");
  // A menu on top of the form holds the capture; the field let go first.
  // The word File stays inverted under it, as a press on it leaves it.
  InvertHotSpot(form, FindHotSpot(form, FileWordId));
  OpenMenu(210, 189, FileMenu);
  EXPECT_EQ(CheckInvariants(), "");
  // TopWindow is the menu here, so this closes the menu and leaves the form.
  CloseWindow(TopWindow);
  // The desktop raised by a press on it: the press ended the field first.
  CaptureHandler(desktop, nullptr);
  // With the form's field still active, raising the desktop would leave an active field below the
  // top window, which is itself one of the breakages in the table.
  BringToFront(desktop);
  EXPECT_EQ(CheckInvariants(), "");
  CloseWindow(form);
  EXPECT_EQ(CheckInvariants(), "");
}

// One thing broken on the screen of the fixture, and how to mend it again so
// the layers' resets find well-formed lists.
struct Breakage {
  const char* what;
  const char* invariant;
  // Breaks one thing and returns the function that mends it. What the mend needs must be captured
  // by value or kept at file scope, since the locals of the breaking function are gone by then.
  std::function<std::function<void()>(Window* desktop, Window* form)> breakIt;
};

// GoogleTest finds this by its name and argument type and prints the description for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) {
  *os << b.what;
}

class BrokenInvariant : public Invariants, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenInvariant, IsNamed) {
  const Breakage& b = GetParam();
  ASSERT_EQ(CheckInvariants(), "");
  const std::function<void()> mend = b.breakIt(desktop, form);
  const std::string found = CheckInvariants();
  // The mend comes before the expectations, so the lists are whole again whatever the message was.
  mend();
  // rfind from position 0 can match only at the start, so this is a prefix test: the named
  // invariant has to be the one reported first, even when a breakage upsets several.
  EXPECT_EQ(found.rfind("invariant \"" + std::string(b.invariant) + "\" broken: ", 0), 0u) << found;
  EXPECT_EQ(CheckInvariants(), "") << "the breakage was not mended";
}

// Stray is in no window's list and Outside is never linked into the stack, so pointers to them are
// valid but belong nowhere. ScreenBefore carries the saved adapter from a breakage to its mend.
HotSpot Stray;
Window Outside;
VgaState ScreenBefore;

// A form opens while a stray line is drawn on the bare screen far from it:
// the screen changed in separate places, and each must be looked at.
std::function<void()> LineBesideANewForm(Window* desktop, int16_t x, int16_t y) {
  // A press elsewhere lets the top form's field go before the new one opens.
  CaptureHandler(desktop, nullptr);
  Window* other = CreateWindow(360, 0, 639, 145, OrderFormDrawProc);
  DrawLine(x, y, static_cast<int16_t>(x + 20), y, 15);
  // The line is erased in colour 0, that of the bare screen, and the new form's field is let go
  // before the form closes. Both steps are needed for the check after the mend to hold.
  return [desktop, other, x, y] {
    DrawLine(x, y, static_cast<int16_t>(x + 20), y, 0);
    CaptureHandler(desktop, nullptr);
    CloseWindow(other);
  };
}

TextField* NameField(Window* form) {
  return ActiveField(form);
}

TextField* OtherField(Window* form) {
  TextField* f = FieldList(form);
  // Gives a field that is not the active one. The form needs at least two fields, or the result is
  // null and the breakages using it would fail.
  return f == NameField(form) ? f->next : f;
}

GroupItem* Ring(Window* form) {
  void* head = nullptr;
  GetProperty(form, GroupPropertyTag, head);
  return static_cast<GroupItem*>(head);
}

// To add a case, add a row: the description, the invariant expected in the message, and a function
// that breaks one thing and returns its mend.
const Breakage Breakages[] = {
    {"TopWindow with a prev", "window stack",
     [](Window* d, Window* f) {
       f->prev = d;
       return [f] { f->prev = nullptr; };
     }},
    {"a next whose prev is not the window", "window stack",
     [](Window* d, Window*) {
       // prev points up the stack and next points down, so the desktop's prev should be the form
       // on top.
       d->prev = nullptr;
       return [d] { d->prev = TopWindow; };
     }},
    {"the bottom window linked back to the top", "window stack",
     [](Window* d, Window* f) {
       // Following next from the top now goes round for ever, so the checker has to notice the
       // loop to return at all.
       d->next = f;
       return [d] { d->next = nullptr; };
     }},
    {"a capture window not in the stack", "capture window",
     [](Window*, Window*) {
       Window* held = CaptureWindow;
       CaptureWindow = &Outside;
       return [held] { CaptureWindow = held; };
     }},
    {"a hot-spot list that loops", "window lists",
     [](Window* d, Window*) {
       // The last item is found before the loop is made and kept for the mend; afterwards no null
       // marks the end. The list must not be empty.
       HotSpot* last = d->hotSpots;
       while (last->next != nullptr) last = last->next;
       last->next = d->hotSpots;
       return [last] { last->next = nullptr; };
     }},
    {"a group ring with a wrong prev", "window lists",
     [](Window*, Window* f) {
       GroupItem* second = Ring(f)->next;
       GroupItem* prev = second->prev;
       // The head still has second as its next, but second no longer points back to the head.
       second->prev = second;
       return [second, prev] { second->prev = prev; };
     }},
    {"two current group items", "window lists",
     [](Window*, Window* f) {
       GroupItem* second = Ring(f)->next;
       second->current = true;
       return [second] { second->current = false; };
     }},
    {"two active fields in one window", "active field",
     [](Window*, Window* f) {
       TextField* other = OtherField(f);
       other->active = true;
       return [other] { other->active = false; };
     }},
    {"a fresh field that is not active", "active field",
     [](Window*, Window* f) {
       TextField* other = OtherField(f);
       other->fresh = true;
       return [other] { other->fresh = false; };
     }},
    {"the caret off under an active field", "active field",
     [](Window*, Window*) {
       CaretEnabled = false;
       return [] { CaretEnabled = true; };
     }},
    {"the caret away from its field", "active field",
     [](Window*, Window*) {
       CaretRect.x1 = static_cast<int16_t>(CaretRect.x1 + 8);
       return [] { CaretRect.x1 = static_cast<int16_t>(CaretRect.x1 - 8); };
     }},
    {"an active field without the capture", "active field",
     [](Window*, Window* f) {
       ReleaseCapture();
       return [f] { CaptureWindow = f; };
     }},
    {"an active field without its any-key binding", "active field",
     [](Window*, Window* f) {
       KeyBinding* any = FindKeyBinding(f, 0);
       HotSpotHandler handler = any->handler;
       // The binding stays in the list with a callable handler, so the checker must compare the
       // handler and not merely find the key.
       any->handler = NullHandler;
       return [any, handler] { any->handler = handler; };
     }},
    {"an active field in a window below the top", "active field",
     [](Window* d, Window* f) {
       UnlinkWindow(d);
       // Puts the desktop on top, with the form and its active field below. The mend lifts the
       // form above whatever is on top by then, the desktop, which restores the first order.
       InsertWindowAbove(d, TopWindow);
       return [d, f] {
         UnlinkWindow(f);
         InsertWindowAbove(f, TopWindow);
       };
     }},
    {"a field's hot-spot not in its window", "hot-spot references",
     [](Window*, Window* f) {
       TextField* other = OtherField(f);
       HotSpot* own = other->hotSpot;
       other->hotSpot = &Stray;
       return [other, own] { other->hotSpot = own; };
     }},
    {"a group item's hot-spot not in its window", "hot-spot references",
     [](Window*, Window* f) {
       GroupItem* head = Ring(f);
       HotSpot* own = head->data;
       head->data = &Stray;
       return [head, own] { head->data = own; };
     }},
    {"a binding naming another window", "hot-spot references",
     [](Window* d, Window* f) {
       KeyBinding* tab = FindKeyBinding(f, GroupNextKey);
       tab->window = d;
       return [tab, f] { tab->window = f; };
     }},
    {"a binding's hot-spot from another window", "hot-spot references",
     [](Window* d, Window* f) {
       KeyBinding* tab = FindKeyBinding(f, GroupNextKey);
       // Unlike Stray this hot-spot is a real one in a window of the stack, only not in the window
       // that owns the binding.
       tab->hotSpot = d->hotSpots;
       return [tab] { tab->hotSpot = nullptr; };
     }},
    {"the bit mask left narrowed", "registers at rest",
     [](Window*, Window*) {
       PortOutW(0x3CE, 0x0F08);  // index 08h, value 0Fh
       return [] { PortOutW(0x3CE, 0xFF08); };
     }},
    {"a name longer than its capacity", "order data",
     [](Window*, Window*) {
       OrderName.length = 51;
       return [] { OrderName.length = 11; };
     }},
    {"an upgrade choice out of range", "order data",
     [](Window*, Window*) {
       UpgradeChoice = 4;
       return [] { UpgradeChoice = 2; };
     }},
    {"a window past the right edge", "windows on screen",
     [](Window*, Window* f) {
       // The last column is 639, so 640 is the smallest value that is out of range.
       f->x2 = 640;
       return [f] { f->x2 = 600; };
     }},
    {"a lower window painted over the top one", "screen shows the stack",
     [](Window* d, Window*) {
       ScreenBefore = Vga;
       // Called directly, the draw procedure paints the desktop over the form without any change
       // to the stack. The mend puts the whole adapter state back rather than redrawing.
       d->drawProc(d, nullptr);
       return [] { Vga = ScreenBefore; };
     }},
    {"an older copy of the adapter put back, with a mark on the bare screen",
     "screen shows the stack",
     [](Window*, Window*) {
       // A copy taken while a stray line showed; the line goes, a check
       // holds, and the copy comes back with nothing written since.
       static VgaState older;
       DrawLine(10, 10, 50, 10, 15);
       older = Vga;
       DrawLine(10, 10, 50, 10, 0);
       const std::string held = CheckInvariants();
       // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
       // function must return the mend.
       EXPECT_EQ(held, "");
       ScreenBefore = Vga;
       Vga = older;
       return [] { Vga = ScreenBefore; };
     }},
    {"a line left on the bare screen", "screen shows the stack",
     [](Window*, Window*) {
       DrawLine(10, 10, 50, 10, 15);
       return [] { DrawLine(10, 10, 50, 10, 0); };
     }},
    {"a line on the bare screen below a form that opens far from it", "screen shows the stack",
     [](Window* d, Window*) { return LineBesideANewForm(d, 610, 475); }},
    {"a line on the bare screen beside a form that opens far from it", "screen shows the stack",
     [](Window* d, Window*) { return LineBesideANewForm(d, 10, 10); }},
    {"an inactive field's caret place past its start", "screen shows the stack",
     [](Window*, Window* f) {
       TextField* other = OtherField(f);
       // Here the pixels stay and the field's state moves away from them, the reverse of the stray
       // lines. The caret index starts at 1.
       other->caretIndex = 2;
       return [other] { other->caretIndex = 1; };
     }},
    {"a window with its corners crossed", "windows on screen",
     [](Window* d, Window*) {
       // Puts the bottom edge above the top edge.
       d->y2 = 99;
       return [d] { d->y2 = DesktopY2; };
     }},
};

// Each row becomes a test of its own with a fresh fixture, numbered by its place in the table.
INSTANTIATE_TEST_SUITE_P(Invariants, BrokenInvariant, ::testing::ValuesIn(Breakages));

}  // namespace
