// Editing the active field with keys from the BIOS buffer.
#include <vector>

#include "fields_fixture.h"

namespace {

// Pushes keys written as characters, with <L> <R> <H> <E> <D> for Left,
// Right, Home, End and Delete, <B> for Backspace and <F1> for a key without
// a meaning in a field.
void Press(std::string_view keys) {
  struct Name {
    std::string_view token;
    uint8_t character, scan;
  };
  static constexpr Name names[] = {{"<L>", 0, ScanLeft},   {"<R>", 0, ScanRight},
                                   {"<H>", 0, ScanHome},   {"<E>", 0, ScanEnd},
                                   {"<D>", 0, ScanDelete}, {"<B>", KeyBackspace, 0x0E},
                                   {"<F1>", 0, 0x3B}};
  while (!keys.empty()) {
    bool named = false;
    for (const Name& n : names) {
      if (keys.starts_with(n.token)) {
        PushKey(n.character, n.scan);
        keys.remove_prefix(n.token.size());
        named = true;
        break;
      }
    }
    if (named) continue;
    PushKey(static_cast<uint8_t>(keys.front()), 0);
    keys.remove_prefix(1);
  }
}

class Keys : public FieldTest {
 protected:
  // A to T with the caret at index 11, after J at the right edge, then Right:
  // the view scrolls to B..K with the caret after K at the right edge.
  TextField* ScrolledToBThroughK() {
    TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
    ActivateField(window, hotSpot, 11);
    EXPECT_EQ(Shown(true), "ABCDEFGHIJ");
    EXPECT_EQ(CaretColumn(), Right);
    Press("<R>");
    FieldTest::Keys();
    EXPECT_EQ(field->caretIndex, 12);
    EXPECT_EQ(Shown(), "BCDEFGHIJK");
    EXPECT_EQ(CaretColumn(), Right);
    return field;
  }
};

TEST_F(Keys, LeftWalksToTheLeftEdgeWithoutARepaintAndThenScrolls) {
  TextField* field = ScrolledToBThroughK();
  PlantMarker();
  Press("<L><L><L><L><L><L><L><L><L><L>");
  FieldTest::Keys();
  EXPECT_EQ(field->caretIndex, 2);
  EXPECT_EQ(CaretColumn(), Left);
  EXPECT_EQ(Shown(), "BCDEFGHIJK");
  EXPECT_TRUE(MarkerKept());

  Press("<L>");
  FieldTest::Keys();
  EXPECT_EQ(field->caretIndex, 1);
  EXPECT_EQ(CaretColumn(), Left);
  EXPECT_EQ(Shown(), "ABCDEFGHIJ");
}

TEST_F(Keys, TypingAtTheRightEdgeInsideALongTextKeepsTheCaretThere) {
  TextField* field = ScrolledToBThroughK();
  Press("x");
  FieldTest::Keys();
  EXPECT_EQ(Text(), "ABCDEFGHIJKxLMNOPQRST");
  EXPECT_EQ(field->caretIndex, 13);
  EXPECT_EQ(Shown(), "CDEFGHIJKx");
  EXPECT_EQ(CaretColumn(), Right);
}

TEST_F(Keys, BackspaceAtTheLeftEdgeOfAScrolledViewLeavesTheViewInPlace) {
  TextField* field = ScrolledToBThroughK();
  Press("<L><L><L><L><L><L><L><L><L><L><B>");
  FieldTest::Keys();
  EXPECT_EQ(Text(), "BCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(field->caretIndex, 1);
  EXPECT_EQ(CaretColumn(), Left);
  EXPECT_EQ(Shown(), "BCDEFGHIJK");
}

TEST_F(Keys, EditsFromAFreshlyEnteredField) {
  struct Case {
    const char* text;
    uint16_t maxLength;
    uint16_t enterAt;  // ActivateField's index
    const char* keys;
    const char* after;
    uint16_t index;
    int caret;  // column from the left edge
    const char* shown;
  };
  const Case cases[] = {
      // The first printable key replaces the text, also a full one, and with
      // maxLength 0 leaves it empty.
      {"HELLO", 40, 255, "z", "z", 2, 8, "z"},
      {"ABC", 3, 255, "z", "z", 2, 8, "z"},
      {"HELLO", 0, 255, "z", "", 1, 0, ""},
      // Keys without a meaning neither act nor end the fresh state.
      {"HELLO", 40, 255, "\t\r\x1b\x7f<F1>z", "z", 2, 8, "z"},
      // Navigation ends the fresh state; the keys then act on the text.
      {"HELLO", 40, 255, "<B>", "HELL", 5, 32, "HELL"},
      {"HELLO", 40, 255, "<H>ab", "abHELLO", 3, 16, "abHELLO"},
      {"HELLO", 40, 1, "<E>!", "HELLO!", 7, 48, "HELLO!"},
      {"HELLO", 40, 255, "<L><L>xy", "HELxyLO", 6, 40, "HELxyLO"},
      {"HELLO", 40, 3, "<D><D>", "HEO", 3, 16, "HEO"},
      {"HELLO", 40, 255, "<D><R>!", "HELLO!", 7, 48, "HELLO!"},
      {"ABC", 3, 255, "<E>z", "ABC", 4, 24, "ABC"},  // full: typing changes nothing
      // Backspace before the first character takes the one after the caret.
      {"HELLO", 40, 1, "<B>", "ELLO", 1, 0, "ELLO"},
      {"HELLO", 40, 1, "<B><B><B><B><B><B>", "", 1, 0, ""},
      // Appending draws within the field, then scrolls past its right edge.
      {"ABCDEFGHI", 40, 255, "<E>JK", "ABCDEFGHIJK", 12, 80, "BCDEFGHIJK"},
      {"ABCDEFGHIJKLMNOPQRST", 40, 255, "<H><D>", "BCDEFGHIJKLMNOPQRST", 1, 0, "BCDEFGHIJK"},
      {"ABCDEFGHIJKLMNOPQRST", 40, 1, "<E><B><B>", "ABCDEFGHIJKLMNOPQR", 19, 64, "KLMNOPQR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.keys);
    ResetWindowManager();
    ResetCaret();
    window = CreateWindow(100, 100, 400, 300, GreyFace);
    TextField* field = AddField(c.text, c.maxLength);
    ActivateField(window, hotSpot, c.enterAt);
    Press(c.keys);
    FieldTest::Keys();
    EXPECT_EQ(KeysInBuffer(), 0);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(field->caretIndex, c.index);
    EXPECT_FALSE(field->fresh);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(CaretColumn(), Left + c.caret);
  }
}

TEST_F(Keys, NavigationEndsTheFreshStateEvenWhenNothingElseChanges) {
  struct Case {
    const char* keys;
    const char* text;
    uint16_t enterAt;
  };
  const Case cases[] = {{"<L>", "HELLO", 1},   {"<H>", "HELLO", 1},   {"<R>", "HELLO", 255},
                        {"<E>", "HELLO", 255}, {"<D>", "HELLO", 255}, {"<B>", "", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ResetWindowManager();
    ResetCaret();
    window = CreateWindow(100, 100, 400, 300, GreyFace);
    TextField* field = AddField(c.text);
    PlantMarker();
    ActivateField(window, hotSpot, c.enterAt);
    const uint16_t index = field->caretIndex;
    const int column = CaretColumn();
    Press(c.keys);
    FieldTest::Keys();
    EXPECT_FALSE(field->fresh);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(field->caretIndex, index);
    EXPECT_EQ(CaretRect.x1, column);
    EXPECT_EQ(Shown(), c.text);  // upright again
    EXPECT_TRUE(MarkerKept());   // and not repainted
  }
}

TEST_F(Keys, TheBufferIsWrittenOnceWhenTheBatchIsDone) {
  AddField("HELLO");
  ActivateField(window, hotSpot, 255);
  Press("<E> world<L><B>");
  static PString* watched = nullptr;
  static int pollsWithKeys = 0;
  static bool changedEarly = false;
  watched = &buffer;
  pollsWithKeys = 0;
  changedEarly = false;
  HostPollHook = [](PollKind) {
    if (KeysInBuffer() > 0) ++pollsWithKeys;
    if (watched->View() != "HELLO") changedEarly = true;
  };
  FieldTest::Keys();
  HostPollHook = nullptr;
  EXPECT_GT(pollsWithKeys, 5);
  EXPECT_FALSE(changedEarly);
  EXPECT_EQ(Text(), "HELLO word");
}

TEST_F(Keys, AFieldAtTheLeftScreenEdgeScrollsInsteadOfWrapping) {
  Window* edge = CreateWindow(0, 200, 300, 300, GreyFace);
  PString text = MakeString(40, "ABCDEFGHIJKLMNOPQRST");
  AddTextField(edge, 0, 10, 80, 25, 40, 0, &text, nullptr, nullptr);
  HotSpot* spot = edge->hotSpots;
  TextField* field = FieldOfHotSpot(edge, spot);
  auto shown = [] { return ScreenText(0, 210, 10); };

  ActivateField(edge, spot, 255);
  Press("<L><L><L><L><L><L><L><L><L><L>");
  FieldKeyHandler(edge, spot);
  EXPECT_EQ(field->caretIndex, 11);
  EXPECT_EQ(CaretColumn(), 0);
  EXPECT_EQ(shown(), "KLMNOPQRST");

  Press("<L>");
  FieldKeyHandler(edge, spot);
  EXPECT_EQ(field->caretIndex, 10);
  EXPECT_EQ(CaretColumn(), 0);
  EXPECT_EQ(shown(), "JKLMNOPQRS");

  Press("<B>");
  FieldKeyHandler(edge, spot);
  EXPECT_EQ(text.View(), "ABCDEFGHJKLMNOPQRST");
  EXPECT_EQ(field->caretIndex, 9);
  EXPECT_EQ(CaretColumn(), 0);
  EXPECT_EQ(shown(), "JKLMNOPQRS");

  ActivateField(edge, spot, 1);
  EXPECT_EQ(field->caretIndex, 1);
  EXPECT_EQ(CaretColumn(), 0);
  EXPECT_EQ(shown(), "ABCDEFGHJK");
}

// Keys through the event loop: the window also binds Tab and Enter, as a
// selection group does, with a null hot-spot.
class LoopKeys : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    AddKeyBinding(window, nullptr, 0x0009, [](Window* w, HotSpot*) {
      Note(ActiveField(w) == nullptr && CaptureWindow == nullptr ? "tab" : "tab-while-active");
    });
    AddKeyBinding(window, nullptr, 0x000D, [](Window*, HotSpot*) { Note("enter"); });
  }
};

TEST_F(LoopKeys, TabAndEnterTypedAheadAreReadByTheFieldAndDropped) {
  TextField* field = AddField("AB");
  ActivateField(window, hotSpot, 255);
  Press("<E>c\td\re");
  RunEventLoopUntilIdle();
  EXPECT_EQ(Text(), "ABcde");
  EXPECT_TRUE(field->active);
  EXPECT_EQ(Trace, "");
  EXPECT_EQ(KeysInBuffer(), 0);
}

TEST_F(LoopKeys, ABoundKeyDeactivatesTheFieldBeforeItsHandlerRuns) {
  TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
  ActivateField(window, hotSpot, 255);
  Press("\t");
  RunEventLoopUntilIdle();
  EXPECT_EQ(Trace, "deactivate tab");
  EXPECT_FALSE(field->active);
  EXPECT_EQ(Shown(), "ABCDEFGHIJ");
}

}  // namespace
