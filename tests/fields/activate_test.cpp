// Activating and deactivating a field: the caret, the capture, the any-key
// binding and the inverted look of a field just entered.
#include "fields_fixture.h"

namespace {

using Activate = FieldTest;

// The index 255 lies past any text used here and is lowered to the length plus one. Indices count
// from 1, so for HELLO it becomes 6, and the caret stands at 110 + 5 * 8 = 150.
TEST_F(Activate, AFieldIsEnteredInvertedWithTheCaretAfterItsText) {
  TextField* field = AddField("HELLO");
  ActivateField(window, hotSpot, 255);
  EXPECT_EQ(Shown(true), "HELLO");
  EXPECT_TRUE(field->active);
  EXPECT_TRUE(field->fresh);
  EXPECT_EQ(field->caretIndex, 6);
  EXPECT_EQ(CaretColumn(), Left + 40);
  EXPECT_EQ(CaretRect.y1, Top);
  EXPECT_EQ(CaretRect.y2, Top + 15);
  EXPECT_EQ(CaretPeriod, 9);
  EXPECT_EQ(CaretColor, 7);
  // The capture and the key binding are what DeactivateField has to undo later, so both are pinned
  // down here.
  EXPECT_EQ(CaptureWindow, window);
  EXPECT_EQ(CaptureHandler, DeactivateField);
  KeyBinding* binding = FindKeyBinding(window, 0);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->handler, FieldKeyHandler);
  EXPECT_EQ(binding->hotSpot, hotSpot);
  EXPECT_EQ(Text(), "HELLO");
  EXPECT_EQ(Trace, "");  // onActivate belongs to clicks
}

TEST_F(Activate, ALongTextScrollsToItsEndAndIsInvertedAgain) {
  TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
  ActivateField(window, hotSpot, 255);
  // Ten of the twenty characters fit, so the text scrolls until the last ten show. Index 21 then
  // falls at 110 + 10 * 8 = 190, the column just after the tenth cell.
  EXPECT_EQ(Shown(true), "KLMNOPQRST");
  EXPECT_EQ(field->caretIndex, 21);
  EXPECT_EQ(CaretColumn(), Right);
}

TEST_F(Activate, AnEmptyFieldGetsTheCaretAtItsLeftEdge) {
  TextField* field = AddField("");
  ActivateField(window, hotSpot, 255);
  EXPECT_EQ(field->caretIndex, 1);
  EXPECT_EQ(CaretColumn(), Left);
  // Column Left is left out because the caret's own line stands there.
  EXPECT_TRUE(AllOf(Left + 1, Top, Right, Bottom, 0));  // inverted white
}

TEST_F(Activate, TheActiveFieldOnlyMovesItsCaret) {
  TextField* field = AddField("HELLO");
  ActivateField(window, hotSpot, 255);
  CaretHide();  // CaretStart would show it again

  ActivateField(window, hotSpot, 6);  // the index it has: nothing at all
  EXPECT_FALSE(CaretVisible);
  EXPECT_EQ(CaretRect.x1, Left + 40);

  // Index 3 is in front of the third character: 110 + 2 * 8 = 126.
  ActivateField(window, hotSpot, 3);
  EXPECT_EQ(field->caretIndex, 3);
  EXPECT_EQ(CaretRect.x1, Left + 16);
  EXPECT_FALSE(CaretVisible);
  EXPECT_EQ(Shown(true), "HELLO");  // not inverted back
  EXPECT_TRUE(field->fresh);
}

TEST_F(Activate, DeactivationRepaintsFromTheStartAndReleasesEverything) {
  TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
  ActivateField(window, hotSpot, 255);

  DeactivateField(window, hotSpot);  // the field's own hot-spot: stays
  EXPECT_TRUE(field->active);
  EXPECT_EQ(CaptureWindow, window);

  DeactivateField(window, nullptr);
  EXPECT_FALSE(field->active);
  EXPECT_FALSE(field->fresh);
  EXPECT_EQ(Shown(), "ABCDEFGHIJ");
  EXPECT_EQ(field->caretIndex, 1);
  // caretX is relative to the window: 10 here is screen column 110, the field's left edge.
  EXPECT_EQ(field->caretX, 10);
  EXPECT_FALSE(CaretEnabled);
  EXPECT_EQ(FindKeyBinding(window, 0), nullptr);
  EXPECT_EQ(CaptureWindow, nullptr);
  EXPECT_EQ(Trace, "deactivate");

  // The first deactivation released the capture, so it is set again by hand. The trace still
  // holding a single entry shows that the callback did not run a second time.
  SetCapture(window, DeactivateField);
  DeactivateField(window, nullptr);  // no active field: only the capture goes
  EXPECT_EQ(CaptureWindow, nullptr);
  EXPECT_EQ(Trace, "deactivate");
}

TEST_F(Activate, ActivatingAnotherFieldOrNoneDeactivatesTheActiveOne) {
  TextField* first = AddField("ONE");
  HotSpot* firstSpot = hotSpot;
  // The field edits this string in place through the pointer, so it has to outlive every use of
  // the field below.
  PString other = MakeString(10, "TWO");
  AddTextField(window, 10, 40, 90, 55, 10, 0, &other, nullptr, nullptr);
  // A new hot-spot goes to the head of the window's list, so it must be picked up before the next
  // one is added.
  HotSpot* secondSpot = window->hotSpots;
  AddHotSpot(window, 0, 0, 5, 5, NullHandler);
  HotSpot* plain = window->hotSpots;

  ActivateField(window, firstSpot, 255);
  ActivateField(window, secondSpot, 255);
  EXPECT_FALSE(first->active);
  EXPECT_EQ(ActiveField(window), FieldOfHotSpot(window, secondSpot));
  EXPECT_EQ(Shown(), "ONE");
  EXPECT_EQ(ScreenText(Left, Top + 20, 10, 0), "TWO");
  EXPECT_EQ(CaptureWindow, window);

  for (HotSpot* h : {plain, static_cast<HotSpot*>(nullptr)}) {
    // Each round enters the second field again, since the round before left no field active. Its
    // callbacks are null, so this also covers deactivation without one.
    ActivateField(window, secondSpot, 255);
    ActivateField(window, h, 255);
    EXPECT_EQ(ActiveField(window), nullptr);
    EXPECT_EQ(CaptureWindow, nullptr);
    EXPECT_FALSE(CaretEnabled);
    EXPECT_EQ(ScreenText(Left, Top + 20, 10), "TWO");
  }
}

TEST_F(Activate, AMaxLengthAboveTheBufferCapacityIsLoweredToIt) {
  TextField* field = AddField("", 200, 6);
  EXPECT_EQ(field->maxLength, 6);
  ActivateField(window, hotSpot, 255);
  Type("abcdefghij");
  Keys();
  // Six characters fill the buffer and the last four are dropped, which leaves the caret at 6 + 1
  // = 7.
  EXPECT_EQ(Text(), "abcdef");
  EXPECT_EQ(field->caretIndex, 7);
  // Typing ended the inverted look, so the text is read upright.
  EXPECT_EQ(Shown(), "abcdef");
}

}  // namespace
