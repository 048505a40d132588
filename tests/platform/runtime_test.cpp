/*
 * Exercises a program's life under RunMachine: its end through Halt and the chain of exit
 * procedures, the counted heap with its limit, and the random generator. Exit procedures and hooks
 * append letters to the shared Log, so one string comparison checks both which of them ran and in
 * what order. Tests that use Log must clear it first.
 */
#include "platform/runtime.h"

#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

using RuntimeTest = PlatformTest;

std::string Log;
// What each procedure displaced: filled by InstallThree and read back when that procedure runs.
ExitProcedure SavedA, SavedB, SavedC;

// Each exit procedure puts back the one it displaced, as the chain expects.
void ExitA() {
  Log += "A";
  ExitProc = SavedA;
}
void ExitB() {
  Log += "B";
  ExitProc = SavedB;
}
void ExitC() {
  Log += "C";
  // The machine still counts as running while its exit procedures run.
  EXPECT_TRUE(MachineRunning());
  ExitProc = SavedC;
}

// Leaves ExitProc at C, with C leading to B, B to A, and A to whatever was installed before.
void InstallThree() {
  SavedA = ExitProc;
  ExitProc = ExitA;
  SavedB = ExitProc;
  ExitProc = ExitB;
  SavedC = ExitProc;
  ExitProc = ExitC;
}

TEST_F(RuntimeTest, HaltRunsTheExitChainNewestFirstAndRunMachineReturnsTheCode) {
  const struct {
    void (*body)();
    int code;
  } cases[] = {
      {[] {
         InstallThree();
         Halt(7);
       },
       7},
      {[] { InstallThree(); }, 0},  // a body that returns halts with 0
      {[] {
         InstallThree();
         Halt(0);
       },
       0},
  };
  for (const auto& c : cases) {
    Log.clear();
    EXPECT_FALSE(MachineRunning());
    EXPECT_EQ(RunMachine(c.body), c.code);
    EXPECT_EQ(Log, "CBA");
    // ExitA puts back the null that was there at the start, which also lets the next case install
    // its chain afresh.
    EXPECT_EQ(ExitProc, nullptr);
    EXPECT_FALSE(MachineRunning());
  }
}

TEST_F(RuntimeTest, AnExitProcedureThatDoesNotChainEndsTheChain) {
  Log.clear();
  const int code = RunMachine([] {
    InstallThree();
    // ExitB will now store null in ExitProc, so A is not reached, yet the exit code stays 3.
    SavedB = nullptr;  // B forgets A
    Halt(3);
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(Log, "CB");
}

int HookCode = -1;

TEST_F(RuntimeTest, HaltHookSeesTheCodeAfterTheChain) {
  Log.clear();
  HaltHook = [](int code) {
    Log += "H";
    HookCode = code;
  };
  EXPECT_EQ(RunMachine([] {
              InstallThree();
              Halt(9);
            }),
            9);
  EXPECT_EQ(Log, "CBAH");
  EXPECT_EQ(HookCode, 9);
}

struct Record {
  int a = 1;
  Record* next = nullptr;
  char payload[40]{};
};

TEST_F(RuntimeTest, HeapCountsBlocksAndBytes) {
  Record* first = New<Record>();
  Record* second = New<Record>();
  EXPECT_EQ(first->a, 1);
  EXPECT_EQ(HeapBlocksInUse(), 2u);
  EXPECT_EQ(HeapBytesInUse(), 2 * sizeof(Record));
  Dispose(first);
  // Disposing of null must leave both counts alone.
  Dispose<Record>(nullptr);
  EXPECT_EQ(HeapBlocksInUse(), 1u);
  EXPECT_EQ(HeapBytesInUse(), sizeof(Record));
  Dispose(second);
  EXPECT_EQ(HeapBlocksInUse(), 0u);
  EXPECT_EQ(HeapBytesInUse(), 0u);
}

// Kept outside the body because the failing allocation does not return there; the test frees the
// block afterwards.
void* Fits = nullptr;

TEST_F(RuntimeTest, AllocationBeyondTheLimitIsRunTimeError203AfterTheChain) {
  Log.clear();
  const int code = RunMachine([] {
    InstallThree();
    SetHeapLimit(100);
    Fits = HeapAlloc(60);
    Log += "1";
    HeapAlloc(41);  // 101 bytes in all
    Log += "never";
  });
  EXPECT_EQ(code, 203);
  EXPECT_EQ(Log, "1CBA");
  // Halting does not release the heap: the first 60 bytes are still counted, and the refused 41
  // are not.
  EXPECT_EQ(HeapBytesInUse(), 60u);
  HeapFree(Fits, 60);
}

TEST_F(RuntimeTest, RandomIsTheSameSequenceAfterEveryResetAndStaysInRange) {
  std::vector<uint16_t> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random(1000));
  ResetMachine();
  std::vector<uint16_t> second;
  for (int i = 0; i < 50; ++i) second.push_back(Random(1000));
  EXPECT_EQ(first, second);

  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
  // Every value of a small range comes up, and none outside it.
  std::vector<int> hits(21, 0);
  // 2100 draws over 21 values average 100 each, so a value that never comes up points to a faulty
  // range.
  for (int i = 0; i < 2100; ++i) {
    const uint16_t r = Random(21);
    ASSERT_LT(r, 21);
    ++hits[r];
  }
  for (int v = 0; v < 21; ++v) EXPECT_GT(hits[v], 0) << v;
  for (int i = 0; i < 1000; ++i) ASSERT_LT(Random(65535), 65535);
}

}  // namespace
