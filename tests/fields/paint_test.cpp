// Field records, the field list and painting the part of the text that fits.
#include "fields_fixture.h"

namespace {

using Paint = FieldTest;

// Characters are 8 pixels wide, so width / 8 of them survive, capped at the text's length. The
// right trim keeps the start of the text and the left trim keeps its end.
TEST(Trim, RemovesCharactersUntilTheTextFits) {
  struct Case {
    const char* text;
    uint16_t width;
    const char* right;  // TrimRightToWidth
    const char* left;   // TrimLeftToWidth
  };
  // Width 39 holds 39 / 8 = 4 characters: the right trim drops E, the left trim drops A. Width 7
  // holds none, which must give an empty string.
  const Case cases[] = {
      {"ABCDE", 40, "ABCDE", "ABCDE"},
      {"ABCDE", 39, "ABCD", "BCDE"},
      {"ABCDE", 16, "AB", "DE"},
      {"ABCDE", 8, "A", "E"},
      {"ABCDE", 7, "", ""},
      {"ABCDE", 0, "", ""},
      {"", 80, "", ""},
  };
  for (const Case& c : cases) {
    const PString s = MakeString(255, c.text);
    EXPECT_EQ(TrimRightToWidth(s, c.width).View(), c.right) << c.text << " " << c.width;
    EXPECT_EQ(TrimLeftToWidth(s, c.width).View(), c.left) << c.text << " " << c.width;
  }
  // 255 characters need 2040 pixels, more than a byte of width could say.
  const PString full = MakeString(255, std::string(255, 'x'));
  EXPECT_EQ(TrimRightToWidth(full, 2040).length, 255);
  // One pixel short of 255 * 8 costs one whole character. A text width cut to a byte would read
  // 248, seem to fit, and leave all 255.
  EXPECT_EQ(TrimRightToWidth(full, 2039).length, 254);
}

TEST_F(Paint, AFieldShowsOnlyTheCharactersThatFitWhole) {
  // right - left = 156: 19 characters, and nothing of the 20th.
  buffer = MakeString(40, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  AddTextField(window, 10, 20, 166, 35, 40, 0, &buffer, nullptr, nullptr);
  EXPECT_EQ(ScreenText(Left, Top, 19), "ABCDEFGHIJKLMNOPQRS");
  // 19 * 8 = 152, so the strip from there to the inclusive right edge must stay white; any part of
  // the 20th character would darken it.
  EXPECT_TRUE(AllOf(Left + 152, Top, Left + 156, Bottom, 15));
}

TEST_F(Paint, AnEmptyFieldIsAPlainWhiteBarOverItsWholeHotSpot) {
  buffer = MakeString(10);
  AddTextField(window, 10, 20, 90, 45, 10, 0, &buffer, nullptr, nullptr);
  // This hot spot runs from 20 to 45, so its last row is Top + 25, and the columns just outside it
  // must keep the window's colour 7.
  EXPECT_TRUE(AllOf(Left, Top, Right, Top + 25, 15));
  EXPECT_EQ(PixelAt(Left - 1, Top), 7);
  EXPECT_EQ(PixelAt(Right + 1, Top + 25), 7);
}

TEST_F(Paint, TheListReadsFirstNewestToSecondAndEveryFieldIsFound) {
  PString a = MakeString(5, "a"), b = MakeString(5, "b"), c = MakeString(5, "c");
  AddHotSpot(window, 0, 0, 5, 5, NullHandler);  // not a field
  HotSpot* plain = window->hotSpots;
  AddTextField(window, 10, 20, 90, 35, 5, 0, &a, nullptr, nullptr);
  // A new hot spot goes to the head of window->hotSpots, so the head read right after an add is
  // the one just made.
  HotSpot* first = window->hotSpots;
  AddTextField(window, 10, 40, 90, 55, 5, 0, &b, nullptr, nullptr);
  HotSpot* second = window->hotSpots;
  AddTextField(window, 10, 60, 90, 75, 5, 0, &c, nullptr, nullptr);
  HotSpot* third = window->hotSpots;

  TextField* list = FieldList(window);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  ASSERT_NE(list->next->next, nullptr);
  // Later fields are linked in behind the head, which stays the first one: adding first, second,
  // third reads back as first, third, second.
  EXPECT_EQ(list->hotSpot, first);
  EXPECT_EQ(list->next->hotSpot, third);
  EXPECT_EQ(list->next->next->hotSpot, second);
  EXPECT_EQ(list->next->next->next, nullptr);

  EXPECT_EQ(ActiveField(window), nullptr);
  for (HotSpot* h : {first, second, third}) {
    TextField* field = FieldOfHotSpot(window, h);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->hotSpot, h);
    // The flag is set by hand and cleared again before the next field, so ActiveField has one
    // candidate at a time.
    field->active = true;
    EXPECT_EQ(ActiveField(window), field);
    field->active = false;
  }
  EXPECT_EQ(FieldOfHotSpot(window, plain), nullptr);
  EXPECT_EQ(FieldOfHotSpot(window, nullptr), nullptr);
}

TEST_F(Paint, RedrawFieldRepaintsFromTheFirstCharacterAndIgnoresOtherHotSpots) {
  TextField* field = AddField("ABCDEFGHIJKLMNOPQRST");
  AddHotSpot(window, 0, 0, 5, 5, NullHandler);
  HotSpot* plain = window->hotSpots;

  // Index 255 lies beyond the 20 characters and puts the caret after T; ten characters fit, so K
  // to T show.
  ActivateField(window, hotSpot, 255);  // scrolled to show the end
  EXPECT_EQ(Shown(true), "KLMNOPQRST");
  field->active = false;  // as though deactivated without a repaint
  field->fresh = false;
  CaretStop();

  // A hot spot without a field must leave the screen alone, so it still reads in the Shown(true)
  // form although fresh is already false.
  RedrawField(window, plain);
  EXPECT_EQ(Shown(true), "KLMNOPQRST");
  RedrawField(window, hotSpot);
  EXPECT_EQ(Shown(), "ABCDEFGHIJ");
  // The repaint also puts the caret record back: index 1 is the place before the first character,
  // matching the view that starts at A.
  EXPECT_EQ(field->caretIndex, 1);
  EXPECT_EQ(field->caretX, 10);
}

TEST_F(Paint, DrawFieldTakesTheCaretOffTheScreen) {
  // The repaint hides the caret first, so no half-erased XOR line is left
  // behind for the next blink to turn into a stray mark.
  TextField* field = AddField("ABC");
  ActivateField(window, hotSpot, 255);
  // Three characters of 8 pixels put the caret 24 columns in, on a column that no letter of ABC
  // covers; the last check needs that column white throughout.
  ASSERT_EQ(CaretColumn(), Left + 24);
  DrawField(window, field);
  EXPECT_FALSE(CaretVisible);
  EXPECT_EQ(Shown(), "ABC");
  EXPECT_TRUE(AllOf(Left + 24, Top, Left + 24, Bottom, 15));
}

TEST_F(Paint, ClosingTheWindowReleasesEveryFieldButNotTheBuffers) {
  // Counted ahead of CreateWindow, so the window's own blocks must be released along with those of
  // its fields.
  const std::size_t before = HeapBlocksInUse();
  Window* w = CreateWindow(0, 0, 200, 200, GreyFace);
  PString a = MakeString(5, "a"), b = MakeString(5, "b"), c = MakeString(5, "c");
  for (PString* s : {&a, &b, &c}) AddTextField(w, 10, 20, 90, 35, 5, 0, s, nullptr, nullptr);
  CloseWindow(w);
  EXPECT_EQ(HeapBlocksInUse(), before);
  EXPECT_EQ(a.View(), "a");
  EXPECT_EQ(c.View(), "c");
}

}  // namespace
