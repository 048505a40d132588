#include "platform/keyboard.h"

#include <vector>

#include "platform/memory.h"
#include "platform_fixture.h"

namespace {

using KeyboardTest = PlatformTest;

uint16_t Head() {
  return PeekW(BiosDataSeg, KbdHeadOff);
}
uint16_t Tail() {
  return PeekW(BiosDataSeg, KbdTailOff);
}

TEST_F(KeyboardTest, BufferHoldsFifteenKeysAndDropsTheSixteenth) {
  EXPECT_EQ(Head(), KbdBufferOff);
  EXPECT_EQ(Tail(), KbdBufferOff);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(PushKey(static_cast<uint8_t>('a' + i), 0x10));
  EXPECT_EQ(KeysInBuffer(), 15);
  EXPECT_FALSE(PushKey('z', 0x2C));
  EXPECT_EQ(KeysInBuffer(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(ReadKey(), 'a' + i);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, RingWrapsAroundItsSixteenEntries) {
  // Push three, read two, forty times: head and tail pass the end of the
  // ring many times and always name an entry inside it.
  int pushed = 0, read = 0;
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 3 && KeysInBuffer() < 15; ++k) {
      ASSERT_TRUE(PushKey(static_cast<uint8_t>(pushed % 200 + 1), static_cast<uint8_t>(pushed)));
      ++pushed;
    }
    for (int k = 0; k < 2; ++k) {
      // The entry at the head is the next key: character, then scan code.
      EXPECT_EQ(PeekB(BiosDataSeg, Head()), read % 200 + 1);
      EXPECT_EQ(PeekB(BiosDataSeg, static_cast<uint16_t>(Head() + 1)), read % 256);
      EXPECT_EQ(ReadKey(), read % 200 + 1);
      ++read;
    }
    for (uint16_t w : {Head(), Tail()}) {
      EXPECT_GE(w, KbdBufferOff);
      EXPECT_LT(w, KbdBufferEnd);
      EXPECT_EQ((w - KbdBufferOff) % 2, 0);
    }
    EXPECT_EQ(KeysInBuffer(), pushed - read);
  }
}

TEST_F(KeyboardTest, ExtendedKeyReadsAsZeroThenItsScanCode) {
  ASSERT_TRUE(PushKey(0, 0x0F));  // Shift-Tab
  ASSERT_TRUE(PushKey('\t', 0x0F));
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(KeysInBuffer(), 1);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0x0F);
  EXPECT_EQ(ReadKey(), '\t');
  EXPECT_FALSE(KeyPressed());

  // The second half stays pending even with the buffer empty.
  ASSERT_TRUE(PushKey(0, 0x4B));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(KeysInBuffer(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0x4B);
  EXPECT_FALSE(KeyPressed());
}

std::vector<PollKind> Polls;

TEST_F(KeyboardTest, KeyPressedPollsTheHostAndReadKeyWaitsByPolling) {
  Polls.clear();
  HostPollHook = [](PollKind kind) {
    Polls.push_back(kind);
    if (Polls.size() == 3) PushKey('x', 0x2D);
  };
  EXPECT_FALSE(KeyPressed());
  ASSERT_EQ(Polls.size(), 1u);
  EXPECT_EQ(Polls[0], PollKind::Keyboard);

  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(Polls.size(), 3u);

  // A key already there is read without asking the host.
  PushKey('y', 0x15);
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_EQ(Polls.size(), 3u);
}

}  // namespace
