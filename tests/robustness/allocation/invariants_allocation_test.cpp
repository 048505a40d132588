// The invariant check runs after every settle of a headless run, tens of
// thousands of times in a random session: once its working storage has grown
// to the program's size, a check of a sound program allocates nothing. This
// binary counts every allocation made through operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/headless/invariants.h"
#include "robustness/robustness_fixture.h"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free gives it
// back; GCC cannot see that and warns where the library's code deletes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using InvariantsAllocation = RobustnessTest;

// A desktop and a form over it (its Name field active), then a menu over
// them: every list kind the check walks, a group ring and the capture.
TEST_F(InvariantsAllocation, ACheckOfASoundProgramAllocatesNothing) {
  CreateWindow(DesktopX1, DesktopY1, DesktopX2, DesktopY2, DesktopDrawProc);
  CreateWindow(200, 150, 600, 450, OrderFormDrawProc);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(CheckInvariants(), "");
  const long before = Allocations;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(CheckInvariants(), "");
  EXPECT_EQ(Allocations - before, 0);

  OpenMenu(210, 189, FileMenu);
  ASSERT_EQ(CheckInvariants(), "");
  const long withMenu = Allocations;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(CheckInvariants(), "");
  EXPECT_EQ(Allocations - withMenu, 0);
  CloseWindow(TopWindow);
}

}  // namespace
