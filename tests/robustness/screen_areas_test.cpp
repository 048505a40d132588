// The areas the screen check repaints one by one: what is added is never
// lost, and the areas kept neither overlap nor touch.
#include "host/headless/screenareas.h"

#include <gtest/gtest.h>

#include <random>

#include "robustness_fixture.h"

namespace {

// Checks how areas are joined as they are added, and how pixel rectangles become areas. The table
// cases feed a short list to a fresh ScreenAreas and compare the result exactly. The random rounds
// can't know the exact result, so they hold it to two rules through Inside and Touch: each added
// area lies within a kept one, and no two kept ones touch. The last test expects the bounds of the
// 640 x 480 screen.
class ScreenAreasTest : public RobustnessTest {};

bool Inside(const ScreenArea& a, const ScreenArea& in) {
  return in.y1 <= a.y1 && a.y2 <= in.y2 && in.c1 <= a.c1 && a.c2 <= in.c2;
}

// Both ends of an area are inclusive, hence the + 1: rows 0-10 and 11-12 touch (11 <= 10 + 1),
// rows 0-10 and 12-12 do not. Areas that meet only at a corner count as touching too.
bool Touch(const ScreenArea& a, const ScreenArea& b) {
  return a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1 && a.c1 <= b.c2 + 1 && b.c1 <= a.c2 + 1;
}

struct AddCase {
  const char* what;
  std::vector<ScreenArea> added;
  std::vector<ScreenArea> kept;  // in any order
};

class ScreenAreasAdd : public ScreenAreasTest, public ::testing::WithParamInterface<AddCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in AddCase's namespace.
void PrintTo(const AddCase& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(ScreenAreasAdd, KeepsWhatItShould) {
  const AddCase& c = GetParam();
  ScreenAreas areas;
  for (const ScreenArea& a : c.added) areas.Add(a);
  // With the counts equal and the kept areas of a case distinct, finding each one below leaves no
  // room for an extra area.
  ASSERT_EQ(areas.count, static_cast<int>(c.kept.size()));
  for (const ScreenArea& k : c.kept) {
    bool found = false;
    for (int i = 0; i < areas.count; ++i) {
      const ScreenArea& a = areas.area[static_cast<std::size_t>(i)];
      found = found || (a.y1 == k.y1 && a.y2 == k.y2 && a.c1 == k.c1 && a.c2 == k.c2);
    }
    EXPECT_TRUE(found) << "rows " << k.y1 << "-" << k.y2 << " columns " << k.c1 << "-" << k.c2;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenAreasAdd,
    ::testing::ValuesIn(std::vector<AddCase>{
        {"an empty area adds nothing", {{5, 4, 0, 0}}, {}},
        {"far apart stay apart", {{0, 10, 0, 5}, {200, 210, 60, 70}}, {{0, 10, 0, 5}, {200, 210, 60, 70}}},
        {"overlapping join", {{0, 10, 0, 5}, {5, 20, 3, 8}}, {{0, 20, 0, 8}}},
        {"rows next to each other join", {{0, 10, 0, 5}, {11, 12, 0, 5}}, {{0, 12, 0, 5}}},
        {"a gap of one row stays", {{0, 10, 0, 5}, {12, 12, 0, 5}}, {{0, 10, 0, 5}, {12, 12, 0, 5}}},
        {"a join that reaches a third takes it in too",
         {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 1, 9}},
         {{0, 0, 0, 10}}},
    }));

TEST_F(ScreenAreasTest, PastTheRoomNothingAddedIsLost) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    ScreenAreas areas;
    std::vector<ScreenArea> added;
    for (int n = 0; n < 40; ++n) {
      // The largest values stay on the screen: row 469 + 9 = 478, column 77 + 2 = 79.
      const int y = static_cast<int>(random() % 470), c = static_cast<int>(random() % 78);
      const ScreenArea a{y, y + static_cast<int>(random() % 10), c, c + static_cast<int>(random() % 3)};
      added.push_back(a);
      areas.Add(a);
    }
    ASSERT_LE(areas.count, MostScreenAreas);
    for (const ScreenArea& a : added) {
      bool held = false;
      // Containment, not equality, because a join widens the kept area.
      for (int i = 0; i < areas.count; ++i) held = held || Inside(a, areas.area[static_cast<std::size_t>(i)]);
      ASSERT_TRUE(held) << "round " << round;
    }
    for (int i = 0; i < areas.count; ++i) {
      for (int j = i + 1; j < areas.count; ++j) {
        ASSERT_FALSE(Touch(areas.area[static_cast<std::size_t>(i)], areas.area[static_cast<std::size_t>(j)]))
            << "round " << round;
      }
    }
  }
}

TEST_F(ScreenAreasTest, RectanglesBecomeWholeWordsOnTheScreen) {
  // Clipped to x 0-9 and y 0-479; pixel 9 lies in the second word of eight, so c2 is 1.
  const ScreenArea a = AreaOfRect(-5, -3, 9, 500);
  EXPECT_EQ(a.y1, 0);
  EXPECT_EQ(a.y2, 479);
  EXPECT_EQ(a.c1, 0);
  EXPECT_EQ(a.c2, 1);
  EXPECT_TRUE(AreaOfRect(640, 0, 700, 10).Empty());
  EXPECT_TRUE(AreaOfRect(-20, 0, -1, 10).Empty());
}

}  // namespace
