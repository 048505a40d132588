/*
 * Checks the bounded string's editing functions at the edges of its capacity and of its text.
 * Positions count from 1, and text that does not fit is cut without an error. The tables run one
 * operation per row on a known text and compare the resulting characters.
 */
#include "platform/pstring.h"

#include <string>

#include "platform_fixture.h"

namespace {

const std::string Long(300, 'x');

TEST(PStringTest, NothingOutgrowsTheCapacity) {
  EXPECT_EQ(MakeString(5, "abcdefgh").View(), "abcde");
  EXPECT_EQ(MakeString(0, "abc").View(), "");
  EXPECT_EQ(MakeString(255, Long).length, 255);

  PString s = MakeString(6, "abc");
  StrAppend(s, "defgh");
  EXPECT_EQ(s.View(), "abcdef");
  StrAppend(s, "z");
  EXPECT_EQ(s.View(), "abcdef");

  StrAssign(s, "0123456789");
  EXPECT_EQ(s.View(), "012345");

  // The inserted text takes the room first; the tail is cut.
  StrAssign(s, "abcd");
  // The full result would be aXYZbcd, seven characters; with a capacity of 6 the final d is lost.
  StrInsert(s, "XYZ", 2);
  EXPECT_EQ(s.View(), "aXYZbc");
  // Position 7 is just past a full string, so there is no room for even one character.
  StrInsert(s, "Q", 7);
  EXPECT_EQ(s.View(), "aXYZbc");
  StrAssign(s, "ab");
  StrInsert(s, Long, 2);
  EXPECT_EQ(s.View(), "axxxxx");

  PString big = MakeString(255, Long);
  StrAppend(big, "y");
  // The string is already full: the new y pushes the other characters up by one and the last x
  // falls off.
  StrInsert(big, "y", 1);
  EXPECT_EQ(big.length, 255);
  EXPECT_EQ(big.At(1), 'y');
  EXPECT_EQ(big.At(255), 'x');
}

TEST(PStringTest, PositionsAreClampedToTheText) {
  const struct {
    const char* what;
    void (*op)(PString&);
    const char* result;
  } cases[] = {
      {"insert before 1", [](PString& s) { StrInsert(s, "-", 1); }, "-abcde"},
      {"insert at 0 counts as 1", [](PString& s) { StrInsert(s, "-", 0); }, "-abcde"},
      {"insert at length + 1 appends", [](PString& s) { StrInsert(s, "-", 6); }, "abcde-"},
      {"insert far beyond appends", [](PString& s) { StrInsert(s, "-", 99); }, "abcde-"},
      {"delete the middle", [](PString& s) { StrDelete(s, 2, 2); }, "ade"},
      {"delete past the end stops there", [](PString& s) { StrDelete(s, 4, 10); }, "abc"},
      {"delete at 0 does nothing", [](PString& s) { StrDelete(s, 0, 2); }, "abcde"},
      {"delete beyond the text does nothing", [](PString& s) { StrDelete(s, 6, 1); }, "abcde"},
      {"delete of no characters", [](PString& s) { StrDelete(s, 2, 0); }, "abcde"},
      {"delete of a negative count", [](PString& s) { StrDelete(s, 2, -3); }, "abcde"},
      {"assign a view of itself", [](PString& s) { StrAssign(s, s.View().substr(2)); }, "cde"},
      {"append itself", [](PString& s) { StrAppend(s, s.View()); }, "abcdeabc"},
      {"insert itself", [](PString& s) { StrInsert(s, s.View(), 3); }, "ababcdec"},
  };
  // A capacity of 8 leaves room for three more characters, so appending the text to itself keeps
  // only abc. The last three rows pass a view into the string being edited, so the source must not
  // be overwritten before it is used.
  for (const auto& c : cases) {
    PString s = MakeString(8, "abcde");
    c.op(s);
    EXPECT_EQ(s.View(), c.result) << c.what;
  }
}

// A start below 1 counts as 1 and leaves the count as it is: index -3 with count 2 gives ab, not
// an empty string.
TEST(PStringTest, CopyAndAtStayInsideTheText) {
  const PString s = MakeString(20, "abcde");
  const struct {
    int index, count;
    const char* result;
  } cases[] = {
      {1, 5, "abcde"}, {2, 3, "bcd"}, {4, 10, "de"}, {6, 1, ""},  {0, 2, "ab"},
      {-3, 2, "ab"},   {3, 0, ""},    {3, -1, ""},   {99, 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrCopy(s, c.index, c.count), c.result) << c.index << "," << c.count;
  }
  EXPECT_EQ(s.At(1), 'a');
  EXPECT_EQ(s.At(5), 'e');
  EXPECT_EQ(s.At(0), '\0');
  // The capacity is 20, so this shows that At stops at the length, not at the capacity.
  EXPECT_EQ(s.At(6), '\0');
}

}  // namespace
