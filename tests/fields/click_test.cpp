// Clicks on fields through the mouse driver and the event loop.
#include "fields_fixture.h"

namespace {

class Clicks : public FieldTest {
 protected:
  // A press and its release at one place, run through the event loop.
  static void Click(int x, int y) {
    QueuePoint(x, y, 1);
    QueuePoint(x, y, 0);
    RunEventLoopUntilIdle();
  }
};

TEST_F(Clicks, TheCaretLandsOnTheBoundaryAtOrLeftOfThePointer) {
  struct Case {
    int offset;  // pointer column from the field's left edge
    uint16_t index;
  };
  // "HELLO" fills the columns 0..39; column 40 is right after the O.
  const Case cases[] = {{0, 1},  {3, 1},  {8, 2},  {17, 3}, {22, 3},
                        {39, 5}, {40, 6}, {60, 6}, {80, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ResetWindowManager();
    ResetCaret();
    Trace.clear();
    window = CreateWindow(100, 100, 400, 300, GreyFace);
    TextField* field = AddField("HELLO");
    Click(Left + c.offset, Top + 5);
    EXPECT_EQ(field->caretIndex, c.index);
    EXPECT_EQ(CaretColumn(), Left + 8 * (c.index - 1));
    EXPECT_TRUE(CaretVisible);
    EXPECT_TRUE(field->active);
    EXPECT_FALSE(field->fresh);
    EXPECT_EQ(Shown(), "HELLO");  // neither inverted nor repainted
    EXPECT_EQ(Trace, "activate");
    EXPECT_EQ(CaptureWindow, window);
    ASSERT_NE(FindKeyBinding(window, 0), nullptr);
    EXPECT_EQ(FindKeyBinding(window, 0)->hotSpot, hotSpot);
  }
}

TEST_F(Clicks, ASecondClickMovesTheCaretWithoutRestartingIt) {
  TextField* field = AddField("HELLO");
  Click(Left + 60, Top + 5);
  ASSERT_EQ(field->caretIndex, 6);
  CaretHide();  // CaretStart would show it again

  Click(Left + 9, Top + 5);
  EXPECT_EQ(field->caretIndex, 2);
  EXPECT_EQ(CaretRect.x1, Left + 8);
  EXPECT_FALSE(CaretVisible);
  EXPECT_EQ(Trace, "activate");

  Click(Left, Bottom + 30);  // the window's face
  EXPECT_FALSE(field->active);
  EXPECT_EQ(Trace, "activate deactivate");
  EXPECT_EQ(CaptureWindow, nullptr);
}

TEST_F(Clicks, AClickOnAFreshFieldEndsTheFreshStateAndKeepsTheText) {
  TextField* field = AddField("HELLO");
  ActivateField(window, hotSpot, 255);
  ASSERT_EQ(Shown(true), "HELLO");
  Click(Left + 17, Top + 5);
  EXPECT_FALSE(field->fresh);
  EXPECT_EQ(Shown(), "HELLO");
  EXPECT_EQ(Text(), "HELLO");
  EXPECT_EQ(field->caretIndex, 3);
  EXPECT_EQ(Trace, "");  // it was active already
}

TEST_F(Clicks, APointerThatLeftTheFieldIsHeldToItsEdges) {
  // The handler reads the pointer after the capture handler and the raise,
  // so the press may be elsewhere by then.
  struct Case {
    bool scrolledToEnd;
    int movedTo;  // the column the handler reads
    uint16_t index;
    int caret;
  };
  const Case cases[] = {{false, Right + 50, 11, Right}, {true, Left - 30, 11, Left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movedTo);
    ResetWindowManager();
    ResetCaret();
    window = CreateWindow(100, 100, 400, 300, GreyFace);
    TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
    if (c.scrolledToEnd) ActivateField(window, hotSpot, 255);
    QueuePoint(Left + 20, Top + 5, 1);
    QueuePoint(c.movedTo, Top + 5, 1);
    QueuePoint(c.movedTo, Top + 5, 0);
    RunEventLoopUntilIdle();
    EXPECT_EQ(field->caretIndex, c.index);
    EXPECT_EQ(CaretColumn(), c.caret);

    // Typing there repaints only within the field.
    Type("x");
    FieldKeyHandler(window, hotSpot);
    EXPECT_EQ(PixelAt(Right + 1, Top + 5), 7);
    EXPECT_EQ(PixelAt(Left - 1, Top + 5), 7);
    EXPECT_GE(CaretColumn(), Left);
    EXPECT_LE(CaretColumn(), Right);
  }
}

TEST_F(Clicks, AHotSpotThatIsNoFieldIsLeftAlone) {
  AddField("HELLO");
  AddHotSpot(window, 10, 60, 90, 75, FieldClickHandler);
  Click(Left + 5, Top + 45);
  EXPECT_EQ(ActiveField(window), nullptr);
  EXPECT_EQ(CaptureWindow, nullptr);
  EXPECT_EQ(FindKeyBinding(window, 0), nullptr);
  EXPECT_FALSE(CaretEnabled);
  EXPECT_EQ(Trace, "");
}

}  // namespace
